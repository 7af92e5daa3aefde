// What the signed update costs on the large bank: downloading it from a server on this
// machine and merging it, with its hash checked as it arrives against the same without, in
// the same run; the SHA-256 implementations at hand over the same file; and how long
// checking a signed list takes.
//
//   signed_update_bench [rounds]   (5 rounds)
#include <sodium.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <cstdio>
#include <vector>

#include "BenchKit.h"
#include "LargeBank.h"
#include "platform/HttpDownload.h"
#include "platform/Sha256.h"
#include "storage/Schema.h"
#include "updater/RecordMerge.h"
#include "updater/UpdateManifest.h"

using namespace Qt::StringLiterals;

namespace {

// Unit of disk reads for the server and for all three hash loops, so the implementations are
// compared on blocks of equal size.
constexpr qint64 kChunk = 1024 * 1024;

double seconds(const QElapsedTimer& timer) {
    return double(timer.nsecsElapsed()) / 1e9;
}

// Serves one file to every request, read from disk a chunk at a time as the socket drains,
// as a static web server would. It runs on a thread of its own, as a server runs on a machine
// of its own, so the client is timed alone.
class FileServer : public QObject {
public:
    explicit FileServer(QString path) : m_path(std::move(path)), m_server(new QTcpServer(this)) {
        // Port 0 lets the system pick a free port, so url() has to ask the server for the number
        // it got.
        m_server->listen(QHostAddress::LocalHost, 0);
        connect(m_server, &QTcpServer::newConnection, this, [this] {
            // One signal can stand for several waiting connections, so the queue is emptied each
            // time.
            while (QTcpSocket* socket = m_server->nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { answer(socket); });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }
    QUrl url() const { return QUrl(u"http://127.0.0.1:%1/sys.htm"_s.arg(m_server->serverPort())); }

private:
    // The request is only tested for the blank line that ends its headers. Its path is not looked
    // at, since there is just the one file to serve.
    void answer(QTcpSocket* socket) {
        if (!socket->readAll().contains("\r\n\r\n")) {
            return;
        }
        // The socket owns the file, so the deleteLater on disconnection closes and frees both.
        auto* file = new QFile(m_path, socket);
        file->open(QIODevice::ReadOnly);
        socket->write("HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(file->size()) +
                      "\r\nConnection: close\r\n\r\n");
        // Queues at most one chunk per call and is called again whenever the socket has passed
        // bytes on. With up to 4 MiB still waiting it adds 1 MiB, so no more than 5 MiB of the
        // file sits in memory however slowly the client reads. At the end of the file,
        // disconnectFromHost still sends what is queued before it closes.
        const auto more = [socket, file] {
            if (socket->bytesToWrite() > 4 * kChunk) {
                return;
            }
            if (file->atEnd()) {
                socket->disconnectFromHost();
                return;
            }
            socket->write(file->read(kChunk));
        };
        connect(socket, &QTcpSocket::bytesWritten, socket, more);
        more();
    }

    QString m_path;
    QTcpServer* m_server;
};

// Turns the asynchronous transfer into a blocking call: a local event loop runs until finished
// arrives, and its text decides the outcome. An empty text means success and gives the elapsed
// seconds; other text is thrown as a NetworkError, which main reports before ending with 1.
double download(const QUrl& url, const QString& target, const zr::ExpectedFile& expected) {
    zr::HttpDownload transfer(nullptr, 120000);
    QEventLoop loop;
    QString error;
    QObject::connect(&transfer, &zr::HttpDownload::finished, &loop, [&](const QString& text) {
        error = text;
        loop.quit();
    });
    QElapsedTimer timer;
    timer.start();
    transfer.start(url, target, -1, QDeadlineTimer(QDeadlineTimer::Forever), expected);
    loop.exec();
    if (!error.isEmpty()) {
        throw zr::NetworkError(error);
    }
    return seconds(timer);
}

// The clock starts after the file is open, so the result covers reading and hashing but not
// opening. The digest goes out through the parameter, which lets main compare the three
// implementations. The two functions below keep the same shape; a change to one loop has to be
// made in all of them, or the figures stop being comparable.
double hashWithQt(const QString& path, QByteArray& digest) {
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    QElapsedTimer timer;
    timer.start();
    QCryptographicHash hash(QCryptographicHash::Sha256);
    while (!file.atEnd()) {
        hash.addData(file.read(kChunk));
    }
    digest = hash.result();
    return seconds(timer);
}

double hashWithOpenSsl(const QString& path, QByteArray& digest) {
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    QElapsedTimer timer;
    timer.start();
    zr::Sha256 hash;
    while (!file.atEnd()) {
        hash.add(file.read(kChunk));
    }
    digest = hash.result();
    return seconds(timer);
}

double hashWithSodium(const QString& path, QByteArray& digest) {
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    QElapsedTimer timer;
    timer.start();
    crypto_hash_sha256_state state;
    crypto_hash_sha256_init(&state);
    while (!file.atEnd()) {
        const QByteArray block = file.read(kChunk);
        crypto_hash_sha256_update(&state, reinterpret_cast<const unsigned char*>(block.data()),
                                  static_cast<unsigned long long>(block.size()));
    }
    // The final call writes crypto_hash_sha256_BYTES raw bytes through the pointer, so the array
    // must have its full size beforehand.
    digest = QByteArray(crypto_hash_sha256_BYTES, '\0');
    crypto_hash_sha256_final(&state, reinterpret_cast<unsigned char*>(digest.data()));
    return seconds(timer);
}

// Checking a list of a typical size: the bank and forty linked files.
void timeVerification() {
    // Both keys are sized first because libsodium writes straight into these buffers. The pair is
    // new in each run and exists only in memory.
    QByteArray publicKey(crypto_sign_PUBLICKEYBYTES, '\0');
    QByteArray secretKey(crypto_sign_SECRETKEYBYTES, '\0');
    crypto_sign_keypair(reinterpret_cast<unsigned char*>(publicKey.data()),
                        reinterpret_cast<unsigned char*>(secretKey.data()));
    // The list text and manifest.files have to name the same files. This text starts with sys.htm,
    // and the loop adds each of the forty names to both, which makes the 41 files of the printed
    // line.
    QByteArray list = "2026-12-10 08:00\nnotes\nsys.htm\n";
    zr::UpdateManifest manifest;
    manifest.files.insert(u"sys.htm"_s, {zr::sha256Of("bank"), 600000000});
    for (int i = 0; i < 40; ++i) {
        const QString name = u"media/lesson %1.mp4"_s.arg(i);
        list += name.toUtf8() + '\n';
        manifest.files.insert(name, {zr::sha256Of(name.toUtf8()), 1000000 + i});
    }
    // Hash and size are taken only after the loop, because they cover the finished text.
    manifest.list = {zr::sha256Of(list), list.size()};
    const QDateTime now = QDateTime::currentDateTimeUtc();
    // The current time lies inside the validity period, from yesterday to 30 days ahead, and the
    // last argument of the check is a day older than the publication.
    manifest.published = now.addDays(-1);
    manifest.expires = now.addDays(30);
    const QByteArray text = zr::signManifest(manifest, secretKey);
    constexpr int kTimes = 2000;
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < kTimes; ++i) {
        zr::verifyManifest(text, list, publicKey, now, now.addDays(-2));
    }
    // Total seconds become microseconds per call: 0.2 s over 2000 calls prints as 100.0 us.
    // Signing happened before the timer started and is not included.
    std::printf("verification of a signed list (41 files, %lld bytes): %.1f us each\n",
                static_cast<long long>(text.size()), seconds(timer) * 1e6 / kTimes);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // The downloads open the network module of the built program folder.
    if (!qEnvironmentVariableIsSet("ZR_APP_DIR")) {
        qputenv("ZR_APP_DIR", ZR_BUILT_APP_DIR);
    }
    const int rounds = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 5;
    try {
        // Has to come before the key generation and hashing below. sodium_init returns 1 when the
        // library is already initialised, so only a negative value is a failure.
        if (sodium_init() < 0) {
            throw zr::CryptoError(u"libsodium cannot start"_s);
        }
        timeVerification();
        const QString large = zr::bench::ensureLargeBank(zr::bench::LargeBankParams{});
        QTemporaryDir dir(zr::bench::largeBankFolder() + u"/signed-XXXXXX"_s);
        const QString local = dir.filePath(u"local.htm"_s);
        zr::bench::copyBank(large, local);
        {
            // Dropping each fourth rowid (4, 8, 12 and so on) leaves the local bank without rows
            // that the served one has, so the merge has work to do. The inner block closes the
            // database before the rounds copy its file.
            zr::Database db(local, {});
            db.exec(u"delete from ex_page_id where rowid % 4 = 0"_s);
        }
        QByteArray qtDigest;
        QByteArray sodiumDigest;
        QByteArray openSslDigest;
        hashWithOpenSsl(large, openSslDigest);  // the file into the page cache for all three
        const double openSslHash = hashWithOpenSsl(large, openSslDigest);
        const double qtHash = hashWithQt(large, qtDigest);
        const double sodiumHash = hashWithSodium(large, sodiumDigest);
        const double megabytes = double(QFile(large).size()) / (1024 * 1024);
        // Differing digests only add a note to this line; the run goes on.
        std::printf(
            "SHA-256 of the %.0f MB bank: OpenSSL %.2f s (%.0f MB/s), Qt %.2f s "
            "(%.0f MB/s), libsodium %.2f s (%.0f MB/s)%s\n",
            megabytes, openSslHash, megabytes / openSslHash, qtHash, megabytes / qtHash, sodiumHash,
            megabytes / sodiumHash,
            qtDigest == sodiumDigest && qtDigest == openSslDigest ? "" : " DIGESTS DIFFER");
        // Digest and size are taken from the very file that is served, so an intact download
        // matches them.
        const zr::ExpectedFile expected{openSslDigest, QFile(large).size(), true};

        QThread serverThread;
        serverThread.start();
        QObject onServerThread;
        // This empty object exists only to carry calls onto the server thread. The server and its
        // sockets must be created in the thread whose event loop serves them, and the blocking
        // call guarantees that the pointer is set before url() is used. Made from the server
        // thread itself, such a call would deadlock.
        onServerThread.moveToThread(&serverThread);
        FileServer* server = nullptr;
        QMetaObject::invokeMethod(
            &onServerThread, [&] { server = new FileServer(large); }, Qt::BlockingQueuedConnection);
        const QUrl url = server->url();
        // The two ways alternate round by round, so a busy spell of the machine falls on both.
        std::vector<double> fetchTimes[2];
        // Indexed by the checked flag, false being 0 and true 1. The values are kept in
        // milliseconds for medianMs and divided by 1000 again for printing.
        std::vector<double> mergeTimes[2];
        std::vector<double> totals[2];
        for (int round = 1; round <= rounds; ++round) {
            for (const bool checked : {false, true}) {
                const QString target = dir.filePath(u"sys.htm"_s);
                const QString merged = dir.filePath(u"merged.htm"_s);
                QFile::remove(target);
                QFile::remove(merged + u".bak"_s);
                // The merge changes its bank, so each pass starts from a fresh copy that still
                // lacks the deleted rows. The sync writes that copy out before the download is
                // timed, which keeps its disk traffic out of the measurement.
                zr::bench::copyBank(local, merged);
                ::sync();
                const double fetched =
                    download(url, target, checked ? expected : zr::ExpectedFile{});
                // Started before the database is opened, so opening counts as part of the merge
                // time.
                QElapsedTimer timer;
                timer.start();
                zr::Database db(merged, {});
                const zr::MergeResult result = zr::mergeBank(db, target, {});
                const double merge = seconds(timer);
                fetchTimes[checked].push_back(fetched * 1000);
                mergeTimes[checked].push_back(merge * 1000);
                totals[checked].push_back((fetched + merge) * 1000);
                std::printf(
                    "  round %d, %s: download %.2f s, merge %.2f s (appended %d), "
                    "together %.2f s\n",
                    round, checked ? "hash checked" : "unchecked   ", fetched, merge,
                    result.appended[2], fetched + merge);
                std::fflush(stdout);
            }
        }
        using zr::bench::medianMs;
        for (const bool checked : {false, true}) {
            std::printf("median of %d, %s: download %.2f s, merge %.2f s, together %.2f s\n",
                        rounds, checked ? "hash checked" : "unchecked   ",
                        medianMs(fetchTimes[checked]) / 1000, medianMs(mergeTimes[checked]) / 1000,
                        medianMs(totals[checked]) / 1000);
        }
        // A ratio of 1.050 means that the checked way took 5 percent longer.
        std::printf("checked / unchecked: download %.3f, download and merge %.3f\n",
                    medianMs(fetchTimes[1]) / medianMs(fetchTimes[0]),
                    medianMs(totals[1]) / medianMs(totals[0]));
        // The server is deleted in its own thread, while that thread's event loop still runs to
        // take the call. Only then may the loop quit, and the wait ensures the thread has ended
        // before its QThread object is destroyed.
        QMetaObject::invokeMethod(
            &onServerThread, [&] { delete server; }, Qt::BlockingQueuedConnection);
        serverThread.quit();
        serverThread.wait();
    } catch (const zr::AppError& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
