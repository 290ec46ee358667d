#include "modules/sound/qt_sound_output.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QDeadlineTimer>
#include <QPointer>
#include <QSoundEffect>
#include <QThread>
#include <QUrl>
#include <string>

#include "util/log.h"

namespace lumox::platform {
namespace {

// The result codes of the MP3 log lines: 0 for success and, for failures,
// the numbers the command-string interface uses for the same causes.
constexpr int kOpenOk = 0;
constexpr int kFileNotFound = 275;   // missing or unreadable file
constexpr int kCannotLoadDriver = 266;  // no decoder or no audio back end

int open_result_for(QMediaPlayer::Error error) {
    switch (error) {
        case QMediaPlayer::NoError: return kOpenOk;
        case QMediaPlayer::ResourceError:
        case QMediaPlayer::AccessDeniedError: return kFileNotFound;
        default: return kCannotLoadDriver;
    }
}

void log_wav_result(const std::string& path, int result) {
    log_line("[SOUND] PlaySoundW on path: " + path + ", result: " + std::to_string(result));
}

// Without an audio output the players take the sound, report it playing and
// never finish: the wave player would log nothing at all, the MP3 player a
// success. Asked at every sound: a headset may come and go.
bool has_audio_output() { return !QMediaDevices::audioOutputs().isEmpty(); }

// How long the end of the program waits for the players' thread to stop; a
// back end that does not let go by then is left to the process's end.
constexpr int kStopWaitMs = 2000;

}  // namespace

// The two players, touched only on their own thread.
struct QtSoundOutput::Players {
    QPointer<QSoundEffect> wav;
    QPointer<QMediaPlayer> mp3;
};

// The media back end is chosen by the program before any thread may read the
// environment (ModuleSoundOutput): this may be made on a worker thread.
QtSoundOutput::QtSoundOutput() : players_(std::make_shared<Players>()) {}

QtSoundOutput::~QtSoundOutput() {
    if (!thread_) return;
    // The players end on their thread, which then ends.
    QMetaObject::invokeMethod(
        context_,
        [players = players_, context = context_] {
            delete players->wav.data();
            delete players->mp3.data();
            delete context;
            QThread::currentThread()->quit();
        },
        Qt::QueuedConnection);
    if (thread_->wait(QDeadlineTimer(kStopWaitMs))) delete thread_;
}

void QtSoundOutput::on_players_thread(std::function<void()> task) {
    std::call_once(started_, [this] {
        thread_ = new QThread;
        thread_->setObjectName(QStringLiteral("lumox-sound"));
        context_ = new QObject;
        context_->moveToThread(thread_);
        thread_->start();
    });
    QMetaObject::invokeMethod(context_, std::move(task), Qt::QueuedConnection);
}

void QtSoundOutput::play_wav(const std::string& path) {
    on_players_thread([players = players_, path] {
        if (QSoundEffect* previous = players->wav) {
            // A newer wave sound replaces the one that is playing.
            previous->stop();
            previous->deleteLater();
        }
        if (!has_audio_output()) {
            log_wav_result(path, 0);
            return;
        }
        auto* effect = new QSoundEffect;
        players->wav = effect;
        auto logged = std::make_shared<bool>(false);
        auto finish = [effect, path, logged](int result) {
            if (*logged) return;
            *logged = true;
            log_wav_result(path, result);
            effect->deleteLater();
        };
        QObject::connect(effect, &QSoundEffect::statusChanged, effect, [effect, finish] {
            if (effect->status() == QSoundEffect::Ready) effect->play();
            else if (effect->status() == QSoundEffect::Error) finish(0);
        });
        QObject::connect(effect, &QSoundEffect::playingChanged, effect, [effect, finish] {
            if (!effect->isPlaying()) finish(1);
        });
        // Replaced before it finished: it did start, as far as it got.
        QObject::connect(effect, &QObject::destroyed, effect, [path, logged] {
            if (!*logged) log_wav_result(path, 1);
        });
        effect->setSource(QUrl::fromLocalFile(QString::fromStdString(path)));
    });
}

void QtSoundOutput::play_mp3(const std::string& path) {
    on_players_thread([players = players_, path] {
        if (QMediaPlayer* previous = players->mp3) {
            // Closing the device stops the MP3 sound that played before.
            previous->stop();
            previous->deleteLater();
        }
        auto* player = new QMediaPlayer;
        auto* output = new QAudioOutput(player);
        player->setAudioOutput(output);
        players->mp3 = player;
        auto opened = std::make_shared<bool>(false);
        QObject::connect(player, &QMediaPlayer::mediaStatusChanged, player,
                         [player, path, opened](QMediaPlayer::MediaStatus status) {
                             if (*opened) return;
                             if (status == QMediaPlayer::LoadedMedia && !has_audio_output()) {
                                 *opened = true;
                                 log_line("[SOUND] mciSendStringW open path: " + path +
                                          ", result: " + std::to_string(kCannotLoadDriver));
                                 player->deleteLater();
                             } else if (status == QMediaPlayer::LoadedMedia) {
                                 *opened = true;
                                 log_line("[SOUND] mciSendStringW open path: " + path + ", result: 0");
                                 player->play();
                                 log_line("[SOUND] mciSendStringW play result: " +
                                          std::to_string(open_result_for(player->error())));
                             } else if (status == QMediaPlayer::InvalidMedia) {
                                 *opened = true;
                                 int code = open_result_for(player->error());
                                 if (code == kOpenOk) code = kCannotLoadDriver;
                                 log_line("[SOUND] mciSendStringW open path: " + path +
                                          ", result: " + std::to_string(code));
                             }
                         });
        QObject::connect(player, &QMediaPlayer::errorOccurred, player,
                         [player, path, opened](QMediaPlayer::Error error, const QString&) {
                             if (*opened) return;
                             *opened = true;
                             log_line("[SOUND] mciSendStringW open path: " + path +
                                      ", result: " + std::to_string(open_result_for(error)));
                             player->deleteLater();
                         });
        player->setSource(QUrl::fromLocalFile(QString::fromStdString(path)));
    });
}

}  // namespace lumox::platform
