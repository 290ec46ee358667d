// Text properties of the island followed from C++: read when followed, then
// each at its own change only, and nothing once the source is gone.
#include <gtest/gtest.h>

#include <QStringList>
#include <memory>
#include <utility>
#include <vector>

#include "ui/followed_texts.h"
#include "ui/vedudo_window.h"

using lumox::ui::FollowedTexts;
using lumox::ui::VedudoWindow;

namespace {

struct Reads {
    std::vector<std::pair<int, QString>> seen;
    FollowedTexts texts{[this](int i, const QString& text) { seen.emplace_back(i, text); }};
    auto take() { return std::exchange(seen, {}); }
};

using Seen = std::vector<std::pair<int, QString>>;

}  // namespace

TEST(FollowedTexts, ReadsEachPropertyWhenFollowedAndAtItsOwnChangeOnly) {
    VedudoWindow island;
    island.set_waveform_path_1("M 0 0");
    island.set_waveform_path_3("M 3 3");
    Reads reads;
    // A name the source lacks is kept in its place and never read.
    reads.texts.follow(&island, {"waveform_path_1", "no_such_path", "waveform_path_3"});
    EXPECT_EQ(reads.take(), (Seen{{0, "M 0 0"}, {2, "M 3 3"}}));

    island.set_waveform_path_3("M 3 4");
    island.set_waveform_path_2("M 2 2");  // not followed
    island.set_waveform_path_1("M 0 1");
    EXPECT_EQ(reads.take(), (Seen{{2, "M 3 4"}, {0, "M 0 1"}}));

    // Followed again with other names: only those.
    reads.texts.follow(&island, {"waveform_path_2"});
    island.set_waveform_path_1("M 0 2");
    island.set_waveform_path_2("M 2 3");
    EXPECT_EQ(reads.take(), (Seen{{0, "M 2 2"}, {0, "M 2 3"}}));
}

TEST(FollowedTexts, ANullOrDestroyedSourceIsNotRead) {
    Reads reads;
    auto island = std::make_unique<VedudoWindow>();
    reads.texts.follow(island.get(), {"waveform_path_1"});
    reads.texts.follow(nullptr, {"waveform_path_1"});
    island->set_waveform_path_1("M 1 1");
    reads.texts.follow(island.get(), {"waveform_path_1"});
    island.reset();
    EXPECT_EQ(reads.take(), (Seen{{0, ""}, {0, "M 1 1"}}));
    reads.texts.follow(nullptr, {});
    EXPECT_TRUE(reads.take().empty());
}
