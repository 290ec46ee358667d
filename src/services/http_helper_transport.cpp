/*
 * Carries out HTTP calls by starting a helper process for each one: the encoded call goes to its
 * standard input and the encoded answer comes back on its standard output. perform and split_url
 * share call for this and turn an answer, a failure the helper reports or no answer at all into
 * their own results. find_http_helper creates the transports and owns them.
 */
#include "services/http_helper_transport.h"

#include <QProcess>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <list>
#include <mutex>
#include <system_error>

#include "platform/modules.h"
#include "util/log.h"

namespace lumox::services {
namespace fs = std::filesystem;
using namespace platform;

HelperHttpTransport::HelperHttpTransport(fs::path helper, fs::path module, std::chrono::milliseconds start_allowance)
    : helper_(std::move(helper)), module_(std::move(module)), start_allowance_(start_allowance) {}

std::optional<HttpAnswer> HelperHttpTransport::call(const HttpCall& call, std::chrono::milliseconds limit,
                                                    std::string& error) const {
    QProcess process;
    process.setProgram(QString::fromStdString(helper_.string()));
    process.setArguments({QString::fromStdString(module_.string())});
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(QIODevice::ReadWrite);
    const auto started = std::chrono::steady_clock::now();
    if (!process.waitForStarted(10000)) {
        error = helper_.filename().string() + " could not be started: " + process.errorString().toStdString();
        return std::nullopt;
    }
    const std::string bytes = encode_call(call);
    process.write(bytes.data(), static_cast<qint64>(bytes.size()));
    // write only queues the bytes; they go out while the code below waits, and the channel closes
    // after the last of them, which gives the helper its end of input.
    process.closeWriteChannel();
    const auto spent = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
    // Starting and writing count against the limit: of 15000 ms with 200 ms spent, 14800 ms are
    // left. The floor of 1 ms matters because waitForFinished takes -1 as no time-out.
    const auto left = std::max(limit - spent, std::chrono::milliseconds(1));
    if (!process.waitForFinished(static_cast<int>(std::min<std::int64_t>(left.count(), INT32_MAX)))) {
        process.kill();
        process.waitForFinished(1000);
        error = "the HTTP client gave no answer within " + std::to_string(limit.count() / 1000) + " s";
        return std::nullopt;
    }
    // Output is decoded only after a normal exit with code 0, so what a crashed helper had already
    // written is not taken for an answer.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        error = "the HTTP client ended without an answer (exit code " + std::to_string(process.exitCode()) + ")";
        return std::nullopt;
    }
    const QByteArray out = process.readAllStandardOutput();
    std::optional<HttpAnswer> answer = decode_answer(std::string_view(out.constData(), static_cast<size_t>(out.size())));
    if (!answer) error = "the HTTP client's answer could not be read";
    return answer;
}

std::vector<HttpOutcome> HelperHttpTransport::perform(const std::vector<HttpTransfer>& transfers) {
    std::chrono::milliseconds longest{0};
    // The longest time limit counts, not the sum: transfers of 10 s and 30 s with an allowance of
    // 5 s give the helper 35 s in all.
    for (const HttpTransfer& t : transfers) longest = std::max(longest, t.timeout);
    std::string error;
    std::optional<HttpAnswer> answer = call(transfers, longest + start_allowance_, error);
    if (answer) {
        if (auto* outcomes = std::get_if<std::vector<HttpOutcome>>(&*answer)) return std::move(*outcomes);
        if (const auto* failure = std::get_if<HttpHelperFailure>(&*answer))
            error = no_http_client_text(failure->error);
        else
            error = "the HTTP client's answer could not be read";
    }
    // Every transfer fails with the reason, in the order given.
    std::vector<HttpOutcome> failed(transfers.size());
    for (std::size_t i = 0; i < failed.size(); ++i) {
        failed[i].index = i;
        failed[i].error = error;
    }
    return failed;
}

std::optional<UrlParts> HelperHttpTransport::split_url(const std::string& url) {
    std::string error;
    const std::optional<HttpAnswer> answer = call(SplitUrlCall{url}, start_allowance_, error);
    if (answer) {
        // An answer without parts is returned as it stands and is not logged; the log line below
        // is for calls that brought no such answer.
        if (const auto* parts = std::get_if<std::optional<UrlParts>>(&*answer)) return *parts;
        if (const auto* failure = std::get_if<HttpHelperFailure>(&*answer)) error = failure->error;
    }
    // The caller can only say that the address was not read: say why here.
    log_error("[HTTP-ERROR] An address could not be split: " + error);
    return std::nullopt;
}

HttpClient find_http_helper(const std::vector<fs::path>& folders) {
    const platform::ModuleFile module = platform::find_module(kHttpModuleFile, folders);
    if (module.path.empty()) return {nullptr, module.error};
    const fs::path helper = module.path.parent_path() / kHttpHelperFile;
    std::error_code ec;
    if (!fs::is_regular_file(helper, ec))
        return {nullptr, std::string(kHttpHelperFile) + " was not found in " + module.path.parent_path().string()};
    // Kept to the end of the process, as a loaded module's transport is.
    static std::mutex mutex;
    // A list, because callers keep pointers to its elements: adding to it does not move the
    // earlier ones, as a growing vector would.
    static std::list<HelperHttpTransport> transports;
    std::lock_guard lock(mutex);
    return {&transports.emplace_back(helper, module.path), {}};
}

}  // namespace lumox::services
