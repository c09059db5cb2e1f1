#include "speech_session.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <optional>

#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char* const kVariables[] = {"HOME", "XDG_CONFIG_HOME", "XDG_RUNTIME_DIR", "DBUS_SESSION_BUS_ADDRESS", "SPEECHD_ADDRESS",
                                  "ESPEAK_DATA_PATH"};
const char* const kEspeakData = "/usr/lib/x86_64-linux-gnu/espeak-ng-data";

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

}

struct SpeechSession::Saved {
    QList<QPair<QByteArray, std::optional<QByteArray>>> values;
};

SpeechSession::SpeechSession(Sink sink, Voices voices)
    : saved_(std::make_unique<Saved>())
{
    if (!dir_.isValid()) {
        error_ = QStringLiteral("no temporary folder");
        return;
    }
    const QString home = dir_.filePath(QStringLiteral("home"));
    const QString config = dir_.filePath(QStringLiteral("config"));
    const QString runtime = dir_.filePath(QStringLiteral("runtime"));
    QDir().mkpath(home);
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    QByteArray conf = "LogLevel 3\n"
                      "LogDir \"" + dir_.filePath(QStringLiteral("log")).toUtf8() + "\"\n"
                      "AddModule \"espeak-ng\" \"sd_espeak-ng\" \"espeak-ng.conf\"\n"
                      "DefaultModule espeak-ng\n"
                      "DefaultLanguage \"fa\"\n";
    if (sink == Sink::Null) {
        conf += "AudioOutputMethod \"libao\"\n";
        writeFile(home + QStringLiteral("/.libao"), "default_driver=null\n");
    } else {
        conf += "AudioOutputMethod \"alsa\"\n";
        fifo_ = dir_.filePath(QStringLiteral("sound.fifo"));
        if (mkfifo(fifo_.toLocal8Bit().constData(), 0600) != 0) {
            error_ = QStringLiteral("cannot make %1").arg(fifo_);
            return;
        }
        writeFile(home + QStringLiteral("/.asoundrc"),
                  "pcm.!default {\n  type file\n  slave.pcm \"null\"\n  file \"" + fifo_.toUtf8()
                      + "\"\n  format \"raw\"\n}\n");
    }
    QDir().mkpath(dir_.filePath(QStringLiteral("log")));
    writeFile(config + QStringLiteral("/speech-dispatcher/speechd.conf"), conf);

    for (const char* name : kVariables)
        saved_->values.append({name, qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt});
    qputenv("HOME", home.toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", config.toLocal8Bit());
    qputenv("XDG_RUNTIME_DIR", runtime.toLocal8Bit());
    qunsetenv("SPEECHD_ADDRESS");
    qunsetenv("ESPEAK_DATA_PATH");
    if (voices == Voices::PersianAndEnglish) {
        const QString data = dir_.filePath(QStringLiteral("espeak/espeak-ng-data"));
        const QString system = QString::fromLatin1(kEspeakData);
        QDir().mkpath(data + QStringLiteral("/lang/ira"));
        QDir().mkpath(data + QStringLiteral("/lang/gmw"));
        const QStringList links{QStringLiteral("phondata"), QStringLiteral("phonindex"), QStringLiteral("phontab"),
                                QStringLiteral("intonations"), QStringLiteral("fa_dict"), QStringLiteral("en_dict"),
                                QStringLiteral("lang/ira/fa"), QStringLiteral("lang/gmw/en-US")};
        for (const QString& link : links) {
            if (!QFile::link(system + u'/' + link, data + u'/' + link)) {
                error_ = QStringLiteral("cannot link %1 from %2").arg(link, system);
                return;
            }
        }
        qputenv("ESPEAK_DATA_PATH", dir_.filePath(QStringLiteral("espeak")).toLocal8Bit());
    }

    bus_ = std::make_unique<QProcess>();
    bus_->start(QStringLiteral("dbus-daemon"), {QStringLiteral("--session"), QStringLiteral("--nofork"),
                                                QStringLiteral("--print-address=1")});
    if (!bus_->waitForStarted(30000)) {
        error_ = QStringLiteral("dbus-daemon: %1").arg(bus_->errorString());
        return;
    }
    while (!bus_->canReadLine() && bus_->waitForReadyRead(30000)) {
    }
    const QByteArray address = bus_->readLine().trimmed();
    if (address.isEmpty()) {
        error_ = QStringLiteral("dbus-daemon printed no address: %1").arg(QString::fromLocal8Bit(bus_->readAllStandardError()));
        return;
    }
    qputenv("DBUS_SESSION_BUS_ADDRESS", address);

    if (sink == Sink::Fifo) {
        draining_ = true;
        drainer_ = std::thread([this] { drain(); });
    }
}

SpeechSession::~SpeechSession()
{
    stopService();
    if (bus_) {
        bus_->terminate();
        bus_->waitForFinished(10000);
    }
    if (drainer_.joinable()) {
        draining_ = false;
        // Opening the FIFO for writing wakes the drainer if it waits in open().
        const int fd = ::open(fifo_.toLocal8Bit().constData(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0)
            ::close(fd);
        drainer_.join();
    }
    for (const auto& [name, value] : saved_->values) {
        if (value)
            qputenv(name.constData(), *value);
        else
            qunsetenv(name.constData());
    }
}

void SpeechSession::stopService()
{
    // The service the first client started writes its pid here.
    QFile pidFile(dir_.filePath(QStringLiteral("runtime/speech-dispatcher/pid/speech-dispatcher.pid")));
    if (!pidFile.open(QIODevice::ReadOnly))
        return;
    const pid_t pid = pid_t(pidFile.readAll().trimmed().toLongLong());
    if (pid <= 0)
        return;
    ::kill(pid, SIGTERM);
    for (int i = 0; i < 200 && ::kill(pid, 0) == 0; ++i)
        ::usleep(10000);
}

SpeechSession::Clock::time_point SpeechSession::firstSound() const
{
    return Clock::time_point(Clock::duration(firstSoundNs_.load()));
}

void SpeechSession::forgetSound()
{
    firstSoundNs_ = 0;
}

void SpeechSession::drain()
{
    const QByteArray path = fifo_.toLocal8Bit();
    char buffer[65536];
    while (draining_) {
        // Blocks until the sound output opens the FIFO for an utterance.
        const int fd = ::open(path.constData(), O_RDONLY);
        if (fd < 0)
            return;
        open_ = true;
        for (;;) {
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n <= 0)
                break;
            long long expected = 0;
            firstSoundNs_.compare_exchange_strong(
                expected, std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count());
            bytes_ += n;
        }
        ::close(fd);
        open_ = false;
    }
}
