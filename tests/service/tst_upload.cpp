#include "tests/support/TestSupport.h"


#include "core/constants/Settings.h"
#include "service/ServiceTexts.h"
#include "service/account/MultipartUploadDevice.h"
#include "service/account/UploadManager.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QScopeGuard>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>
#include <QTemporaryDir>

// Uploading a video: the multipart body streamed from the file, progress, the
// outcomes, redirects, TLS, stalls, the one repeat after a new sign-in, and cancelling.
class TestUpload : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void bodyArrivesWhole();
    void progressCountsTheWholeBody_data();
    void progressCountsTheWholeBody();
    void outcomes_data();
    void outcomes();
    void redirectsAreNotFollowed_data();
    void redirectsAreNotFollowed();
    void tlsErrorsAreRefused_data();
    void tlsErrorsAreRefused();
    void stallEndsInATimeout_data();
    void stallEndsInATimeout();
    void expiredToken_data();
    void expiredToken();
    void incompleteFormIsNotReported_data();
    void incompleteFormIsNotReported();
    void emptyDescriptionIsFine();
    void cancelAtAnyMoment_data();
    void cancelAtAnyMoment();
    void newUploadReplacesTheRunningOne();

    void deviceStreamsHeadFileAndTail_data();
    void deviceStreamsHeadFileAndTail();
    void deviceSeeks();
    void deviceIsReadOnly();
    void deviceFailsWhenTheFileShrinks();
    void partTypeByExtension_data();
    void partTypeByExtension();
};

namespace {

QByteArray pattern(int size, int seed = 7)
{
    QByteArray data(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        data[i] = char((i * 31 + seed) % 256);
    return data;
}

// The video file to upload: data in the folder under the name.
QString videoFile(const QString& folder, const QString& name, const QByteArray& data)
{
    const QString path = QDir(folder).filePath(name);
    if (!writeFile(path, data))
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

QMap<QString, QString> form(const QString& location)
{
    return {{"location", location},
            {"title", QString::fromUtf8("Häät & juhlat <2013>")},
            {"description", QStringLiteral("Kesä 2013.\nKuvattu puhelimella.")},
            {"category", QStringLiteral("People")},
            {"keywords", QString::fromUtf8("häät, juhla")}};
}

const QString UPLOAD_PATH = QStringLiteral("/uploads/feeds/api/users/default/uploads");
const QByteArray ATOM = QByteArrayLiteral("application/atom+xml");

// The video service of the world pointed at another base URL or waiting another time
// for a silent answer, when the test asks for it.
YoutubeVideoService* serviceOf(TestWorld& world, const QString& baseUrl, int timeoutMs)
{
    if (!baseUrl.isEmpty() || timeoutMs > 0)
        world.connectService(baseUrl.isEmpty() ? world.fake.baseUrl() : baseUrl, timeoutMs > 0 ? timeoutMs : 5000);
    return world.service.get();
}

struct Upload
{
    TestWorld world{TestWorld::SignedIn};
    QString file;
    QByteArray data;
    QSignalSpy progress;
    QSignalSpy done;

    explicit Upload(int size = 300 * 1024, const QString& baseUrl = QString(), int timeoutMs = 0)
        : progress(serviceOf(world, baseUrl, timeoutMs), &VideoServiceProvider::uploadInProgress),
          done(world.service.get(), &VideoServiceProvider::uploadDone)
    {
        data = pattern(size);
        file = videoFile(world.environment.home(), QString::fromUtf8("Kesä video.mp4"), data);
    }
    void start() { world.service->uploadVideo(form(file)); }
    // The one outcome reported, as (info, text).
    QPair<bool, QString> outcome() const
    {
        return done.count() == 1 ? qMakePair(done.at(0).at(0).toBool(), done.at(0).at(1).toString())
                                 : qMakePair(false, QStringLiteral("%1 outcomes").arg(done.count()));
    }
};

// A self-signed certificate for 127.0.0.1, valid from 2000 to 2100, and its key.
const QByteArray CERTIFICATE = QByteArrayLiteral(
    "-----BEGIN CERTIFICATE-----\n"
    "MIIBXDCCAQKgAwIBAgIBEDAKBggqhkjOPQQDAjAUMRIwEAYDVQQDDAkxMjcuMC4w\n"
    "LjEwIBcNMDAwMTAxMDAwMDAwWhgPMjEwMDAxMDEwMDAwMDBaMBQxEjAQBgNVBAMM\n"
    "CTEyNy4wLjAuMTBZMBMGByqGSM49AgEGCCqGSM49AwEHA0IABJpYsH3+6jPeDQKD\n"
    "p5TefVAhAPJcMC3LHaGgVxzn0dGt/4aeI3uKVpKsTNn8008Pqo9R2U6Dq5mHwHks\n"
    "g7decH+jQzBBMA8GA1UdEQQIMAaHBH8AAAEwDwYDVR0TAQH/BAUwAwEB/zAdBgNV\n"
    "HQ4EFgQU+POYhbi0yNUGcuhsyCOz4uCgrBkwCgYIKoZIzj0EAwIDSAAwRQIhAKRf\n"
    "IFCfONn/YEBpYPJHqZLV9SUn5JLUL4kaKa9p2UWrAiBQc6uj4TCyQwnYPt80cR/1\n"
    "vpXU5HkYlFBuGdLtSu4f4Q==\n"
    "-----END CERTIFICATE-----\n");
const QByteArray SERVER_KEY = QByteArrayLiteral(
    "-----BEGIN PRIVATE KEY-----\n"
    "MIGHAgEAMBMGByqGSM49AgEGCCqGSM49AwEHBG0wawIBAQQg1RSR90psY4qttFPQ\n"
    "cJeqwftYoMKE1bl0gkFUUdxThYKhRANCAASaWLB9/uoz3g0Cg6eU3n1QIQDyXDAt\n"
    "yx2hoFcc59HRrf+GniN7ilaSrEzZ/NNPD6qPUdlOg6uZh8B5LIO3XnB/\n"
    "-----END PRIVATE KEY-----\n");

// Takes TLS connections with the certificate and passes what they carry, both ways,
// to a plain port (the fake service's).
class TlsRelay : public QTcpServer
{
public:
    TlsRelay() { listen(QHostAddress::LocalHost); }
    quint16 targetPort = 0;
    int handshakes = 0;   // connections that got through the handshake

protected:
    void incomingConnection(qintptr descriptor) override
    {
        auto* socket = new QSslSocket(this);
        socket->setSocketDescriptor(descriptor);
        socket->setLocalCertificate(QSslCertificate(CERTIFICATE));
        socket->setPrivateKey(QSslKey(SERVER_KEY, QSsl::Ec));
        connect(socket, &QSslSocket::encrypted, this, [this, socket] {
            ++handshakes;
            auto* plain = new QTcpSocket(socket);
            plain->connectToHost(QHostAddress::LocalHost, targetPort);
            connect(socket, &QIODevice::readyRead, plain, [socket, plain] { plain->write(socket->readAll()); });
            connect(plain, &QIODevice::readyRead, socket, [socket, plain] { socket->write(plain->readAll()); });
            connect(plain, &QAbstractSocket::disconnected, socket, &QAbstractSocket::disconnectFromHost);
            plain->write(socket->readAll());
        });
        connect(socket, &QAbstractSocket::disconnected, socket, &QObject::deleteLater);
        socket->startServerEncryption();
    }
};

} // namespace

void TestUpload::bodyArrivesWhole()
{
    Upload upload;
    upload.start();
    QVERIFY(upload.done.wait());
    QCOMPARE(upload.done.count(), 1);
    QCOMPARE(upload.done.at(0).at(0).toBool(), true);
    QCOMPARE(upload.done.at(0).at(1).toString(), TEXT_UPLOAD_FINISHED());

    const FakeUpload& received = upload.world.account->lastUpload;
    QVERIFY2(received.error.isEmpty(), qPrintable(received.error));
    QVERIFY(received.wholeBody);
    QCOMPARE(received.title, QString::fromUtf8("Häät & juhlat <2013>"));
    QCOMPARE(received.description, QStringLiteral("Kesä 2013.\nKuvattu puhelimella."));
    QCOMPARE(received.category, QString("People"));
    QCOMPARE(received.keywords, QString::fromUtf8("häät, juhla"));
    QCOMPARE(received.partType, QByteArray("video/mp4"));
    QCOMPARE(received.fileSize, qint64(upload.data.size()));
    QVERIFY(received.fileBytes == upload.data);
    QCOMPARE(QUrl::fromPercentEncoding(received.slug), QString::fromUtf8("Kesä video.mp4"));

    const FakeRequest request = upload.world.last("/uploads/");
    QCOMPARE(request.path, UPLOAD_PATH);
    QCOMPARE(request.header("Authorization"), "GoogleLogin auth=" + FakeAccount::TOKEN.toLatin1());
    QCOMPARE(request.header("GData-Version"), QByteArray("2"));
    QCOMPARE(request.header("Content-Length").toLongLong(), request.bodySize);
}

void TestUpload::progressCountsTheWholeBody_data()
{
    QTest::addColumn<int>("size");
    QTest::newRow("empty file") << 0;
    QTest::newRow("small file") << 1000;
    QTest::newRow("many pieces") << 2 * 1024 * 1024 + 17;
}

void TestUpload::progressCountsTheWholeBody()
{
    QFETCH(int, size);
    Upload upload(size);
    upload.start();
    QVERIFY(upload.done.wait());
    QCOMPARE(upload.outcome().first, true);
    QVERIFY(upload.progress.count() >= 1);
    const qint64 bodySize = upload.world.last("/uploads/").bodySize;
    int previous = 0;
    for (const QList<QVariant>& report : upload.progress) {
        const int done = report.at(0).toInt();
        const int total = report.at(1).toInt();
        QCOMPARE(qint64(total), bodySize);
        QVERIFY2(done >= previous, qPrintable(QStringLiteral("%1 after %2").arg(done).arg(previous)));
        QVERIFY(done <= total);
        previous = done;
    }
    QCOMPARE(upload.progress.last().at(0).toInt(), upload.progress.last().at(1).toInt());
    QVERIFY(bodySize > upload.data.size());
}

// The outcome is what the service answered, not that the body went out.
void TestUpload::outcomes_data()
{
    QTest::addColumn<int>("status");      // 0: nobody listens
    QTest::addColumn<bool>("cutShort");   // the answer's body ends early
    QTest::addColumn<bool>("info");
    QTest::addColumn<QString>("text");
    QTest::newRow("201 created") << 201 << false << true << TEXT_UPLOAD_FINISHED();
    QTest::newRow("200 without an entry") << 200 << false << false << TEXT_UPLOAD_FAILED();
    QTest::newRow("400 bad request") << 400 << false << false << TEXT_UPLOAD_FAILED();
    QTest::newRow("403 refused") << 403 << false << false << TEXT_UPLOAD_FAILED();
    QTest::newRow("500 server error") << 500 << false << false << TEXT_UPLOAD_FAILED();
    QTest::newRow("503 unavailable") << 503 << false << false << TEXT_SERVICE_NOT_AVAILABLE();
    QTest::newRow("201 cut short") << 201 << true << false << TEXT_UPLOAD_FAILED();
    QTest::newRow("nobody listens") << 0 << false << false << TEXT_UPLOAD_FAILED();
}

void TestUpload::outcomes()
{
    QFETCH(int, status);
    QFETCH(bool, cutShort);
    QFETCH(bool, info);
    QFETCH(QString, text);
    Upload upload(300 * 1024, status == 0 ? TestWorld::unreachableUrl() : QString());
    upload.world.account->uploadStatus = status;
    if (cutShort) {
        FakeResponse cut = FakeResponse::document(QByteArray(4000, 'x'), ATOM, status);
        cut.dropAfter = 100;
        upload.world.fake.addRoute("POST", UPLOAD_PATH, cut);
    }
    upload.start();
    QVERIFY(upload.done.wait());
    QTRY_VERIFY(requestsSettled(upload.world.service.get()));
    QCOMPARE(upload.outcome(), qMakePair(info, text));
    QCOMPARE(upload.world.count("POST", "/uploads/"), status == 0 ? 0 : 1);
}

// An upload follows no redirect, elsewhere or on its own host: its token never
// reaches another host, and its body is sent once.
void TestUpload::redirectsAreNotFollowed_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("elsewhere");
    QTest::newRow("302 to another host") << 302 << true;
    QTest::newRow("307 to another host") << 307 << true;
    QTest::newRow("308 to another host") << 308 << true;
    QTest::newRow("303 on its own host") << 303 << false;
    QTest::newRow("307 on its own host") << 307 << false;
    QTest::newRow("308 on its own host") << 308 << false;
}

void TestUpload::redirectsAreNotFollowed()
{
    QFETCH(int, status);
    QFETCH(bool, elsewhere);
    Upload upload;
    FakeService other;
    QVERIFY(other.start());
    const QString moved = QStringLiteral("/uploads/moved");
    for (FakeService* server : {&other, &upload.world.fake}) {
        server->addRoute("POST", moved, FakeResponse::document("<entry/>", ATOM, 201));
        server->addRoute("GET", moved, FakeResponse::document("<entry/>", ATOM));
    }
    const QString target = (elsewhere ? other.baseUrl() : QString()) + moved;
    upload.world.fake.addRoute("POST", UPLOAD_PATH, FakeResponse::redirect(target.toUtf8(), status));
    upload.start();
    QVERIFY(upload.done.wait());
    QTRY_VERIFY(requestsSettled(upload.world.service.get()));
    QCOMPARE(upload.outcome(), qMakePair(false, TEXT_UPLOAD_FAILED()));
    QCOMPARE(other.requests().count(), 0);
    QCOMPARE(upload.world.fake.requestsTo(moved).count(), 0);
}

void TestUpload::tlsErrorsAreRefused_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<bool>("trusted");   // the certificate, in the application's TLS configuration
    QTest::addColumn<bool>("uploaded");
    QTest::newRow("trusted") << "127.0.0.1" << true << true;
    QTest::newRow("unknown authority") << "127.0.0.1" << false << false;
    QTest::newRow("another host's name") << "localhost" << true << false;
}

void TestUpload::tlsErrorsAreRefused()
{
    QFETCH(QString, host);
    QFETCH(bool, trusted);
    QFETCH(bool, uploaded);
    if (!QSslSocket::supportsSsl())
        QSKIP("no TLS backend");
    const QSslConfiguration saved = QSslConfiguration::defaultConfiguration();
    const auto restore = qScopeGuard([&saved] { QSslConfiguration::setDefaultConfiguration(saved); });
    if (trusted) {
        QSslConfiguration trusting = saved;
        trusting.addCaCertificate(QSslCertificate(CERTIFICATE));
        QSslConfiguration::setDefaultConfiguration(trusting);
    }
    TlsRelay relay;
    Upload upload(300 * 1024, QStringLiteral("https://%1:%2").arg(host).arg(relay.serverPort()));
    relay.targetPort = upload.world.fake.port();
    upload.start();
    QVERIFY(upload.done.wait());
    QCOMPARE(upload.outcome().first, uploaded);
    QCOMPARE(relay.handshakes, uploaded ? 1 : 0);
    QCOMPARE(upload.world.count("POST", "/uploads/"), uploaded ? 1 : 0);
    if (uploaded)
        QVERIFY(upload.world.account->lastUpload.fileBytes == upload.data);
}

// No byte either way for the request's time limit ends the upload; a pause shorter
// than that does not.
void TestUpload::stallEndsInATimeout_data()
{
    QTest::addColumn<QString>("stall");
    QTest::addColumn<bool>("uploaded");
    QTest::newRow("the service stops reading the body") << "reading" << false;
    QTest::newRow("the service pauses shortly") << "short pause" << true;
    QTest::newRow("the answer never comes") << "answer" << false;
    QTest::newRow("the answer stops midway") << "midway" << false;
}

void TestUpload::stallEndsInATimeout()
{
    QFETCH(QString, stall);
    QFETCH(bool, uploaded);
    const int timeoutMs = 1500;
    // Larger than what the sockets on the way hold, so that the sender has to wait.
    Upload upload(12 * 1024 * 1024, QString(), timeoutMs);
    // A service that does not read learns of the closed connection only when it reads again.
    if (stall == "reading" || stall == "short pause")
        upload.world.fake.pauseRequestBodies(64 * 1024, stall == "reading" ? 3 * timeoutMs : timeoutMs / 5);
    FakeResponse answer = FakeResponse::document(QByteArray(4000, 'x'), ATOM, 201);
    answer.delayMs = stall == "answer" ? 20 * timeoutMs : 0;
    answer.stallAfter = stall == "midway" ? 100 : -1;
    if (stall == "answer" || stall == "midway")
        upload.world.fake.addRoute("POST", UPLOAD_PATH, answer);
    QElapsedTimer elapsed;
    elapsed.start();
    upload.start();
    QVERIFY(upload.done.wait(10 * timeoutMs));
    QCOMPARE(upload.outcome().first, uploaded);
    if (!uploaded) {
        // Timers may fire a little early.
        QVERIFY2(elapsed.elapsed() >= timeoutMs * 9 / 10, qPrintable(QString::number(elapsed.elapsed())));
        QTRY_COMPARE_WITH_TIMEOUT(upload.world.fake.openConnections(), 0, 4 * timeoutMs);
    }
}

// The service refuses the stored token: one new sign-in, then the upload once more
// with the new token; a second refusal or a failed sign-in ends it as a failure.
void TestUpload::expiredToken_data()
{
    QTest::addColumn<bool>("passwordRight");
    QTest::addColumn<bool>("newTokenTaken");
    QTest::addColumn<bool>("uploaded");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("posts");
    QTest::newRow("repeated once") << true << true << true << TEXT_UPLOAD_FINISHED() << 2;
    QTest::newRow("refused again") << true << false << false << TEXT_UPLOAD_FAILED() << 2;
    QTest::newRow("the sign-in fails") << false << true << false << TEXT_UPLOAD_FAILED() << 1;
}

void TestUpload::expiredToken()
{
    QFETCH(bool, passwordRight);
    QFETCH(bool, newTokenTaken);
    QFETCH(bool, uploaded);
    QFETCH(QString, text);
    QFETCH(int, posts);
    Upload upload(512 * 1024);
    upload.world.storeToken(QStringLiteral("expired-token"));
    if (!passwordRight)
        upload.world.storeAccount(FakeAccount::USER, QStringLiteral("old password"));
    if (!newTokenTaken)
        upload.world.account->acceptedTokens.clear();
    upload.start();
    QVERIFY(upload.done.wait());
    QTRY_VERIFY(requestsSettled(upload.world.service.get()));
    QCOMPARE(upload.done.count(), 1);
    QCOMPARE(upload.done.at(0).at(0).toBool(), uploaded);
    QCOMPARE(upload.done.at(0).at(1).toString(), text);
    QCOMPARE(upload.world.logins(), 1);
    QCOMPARE(upload.world.count("POST", "/uploads/"), posts);
    if (uploaded) {
        // The repeat is the same upload, from the kept form.
        QVERIFY(upload.world.account->lastUpload.fileBytes == upload.data);
        QCOMPARE(upload.world.account->lastUpload.title, form(upload.file).value("title"));
        QCOMPARE(upload.world.last("/uploads/").header("Authorization"),
                 "GoogleLogin auth=" + FakeAccount::TOKEN.toLatin1());
    }
}

void TestUpload::incompleteFormIsNotReported_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");   // "<remove>" takes the key away
    QTest::newRow("no location") << "location" << "<remove>";
    QTest::newRow("no title") << "title" << "<remove>";
    QTest::newRow("no description") << "description" << "<remove>";
    QTest::newRow("no category") << "category" << "<remove>";
    QTest::newRow("no keywords") << "keywords" << "<remove>";
    QTest::newRow("empty title") << "title" << "";
    QTest::newRow("empty category") << "category" << "";
    QTest::newRow("empty keywords") << "keywords" << "";
    QTest::newRow("empty location") << "location" << "";
    QTest::newRow("missing file") << "location" << "/nonexistent/krelvox/video.avi";
    QTest::newRow("a folder") << "location" << "<folder>";
    QTest::newRow("unreadable file") << "location" << "<unreadable>";
}

void TestUpload::incompleteFormIsNotReported()
{
    QFETCH(QString, key);
    QFETCH(QString, value);
    Upload upload;
    QMap<QString, QString> video = form(upload.file);
    if (value == "<remove>") {
        video.remove(key);
    } else if (value == "<folder>") {
        video.insert(key, upload.world.environment.home());
    } else if (value == "<unreadable>") {
        const QString locked = videoFile(upload.world.environment.home(), "locked.mp4", pattern(100));
        QFile::setPermissions(locked, QFile::WriteOwner);
        if (QFile(locked).open(QIODevice::ReadOnly))
            QSKIP("files stay readable for this user (root)");
        video.insert(key, locked);
    } else {
        video.insert(key, value);
    }
    upload.world.service->uploadVideo(video);
    QTRY_VERIFY(requestsSettled(upload.world.service.get()));
    QCOMPARE(upload.done.count(), 0);
    QCOMPARE(upload.progress.count(), 0);
    QCOMPARE(upload.world.count("POST", "/uploads/"), 0);
}

void TestUpload::emptyDescriptionIsFine()
{
    Upload upload;
    QMap<QString, QString> video = form(upload.file);
    video.insert("description", QString());
    upload.world.service->uploadVideo(video);
    QVERIFY(upload.done.wait());
    QCOMPARE(upload.done.at(0).at(0).toBool(), true);
    QVERIFY(upload.world.account->lastUpload.description.isEmpty());
}

// Cancelled at any moment, an upload reports nothing, leaves no transfer behind and
// the next upload goes through.
void TestUpload::cancelAtAnyMoment_data()
{
    QTest::addColumn<QString>("moment");
    QTest::newRow("before it goes out") << "before";
    QTest::newRow("while the body goes out") << "body";
    QTest::newRow("waiting for the answer") << "answer";
    QTest::newRow("while signing in again") << "sign-in";
}

void TestUpload::cancelAtAnyMoment()
{
    QFETCH(QString, moment);
    Upload upload(4 * 1024 * 1024);
    if (moment == "body")
        upload.world.fake.pauseRequestBodies(256 * 1024, 3000);
    FakeResponse slow = FakeResponse::document("<entry/>", ATOM, 201);
    slow.delayMs = 60000;
    if (moment == "answer")
        upload.world.fake.addRoute("POST", UPLOAD_PATH, slow);
    if (moment == "sign-in") {
        upload.world.storeToken(QStringLiteral("expired-token"));
        FakeResponse slowLogin = FakeResponse::document("Auth=" + FakeAccount::TOKEN.toLatin1() + "\n", "text/plain");
        slowLogin.delayMs = 60000;
        upload.world.fake.addRoute("POST", "/google/accounts/ClientLogin", slowLogin);
    }
    QSignalSpy received(&upload.world.fake, &FakeService::requestBodyProgress);
    upload.start();
    if (moment == "body")
        QTRY_VERIFY(!received.isEmpty() && received.last().at(1).toLongLong() >= 256 * 1024);
    else if (moment == "answer")
        QTRY_COMPARE(upload.world.count("POST", "/uploads/"), 1);
    else if (moment == "sign-in")
        QTRY_COMPARE(upload.world.logins(), 1);
    upload.world.service->cancelUploading();
    // The transfer cancelled is closed (an answered upload's connection may stay open
    // for the next request); a paused service sees it when it reads again.
    if (moment != "sign-in")
        QTRY_COMPARE_WITH_TIMEOUT(upload.world.fake.openConnections(), 0, 10000);
    QCOMPARE(upload.world.setting(SETTING_YOUTUBE_AUTHENTICATION_TOKEN),
             moment == "sign-in" ? QString("expired-token") : FakeAccount::TOKEN);

    upload.world.fake.pauseRequestBodies(-1, 0);
    addAccountRoutes(upload.world.fake, upload.world.account);
    upload.world.storeToken(FakeAccount::TOKEN);
    QMap<QString, QString> second = form(upload.file);
    second.insert("title", QStringLiteral("Toinen"));
    upload.world.service->uploadVideo(second);
    QVERIFY(upload.done.wait());
    QCOMPARE(upload.outcome(), qMakePair(true, TEXT_UPLOAD_FINISHED()));
    QCOMPARE(upload.world.account->lastUpload.title, QString("Toinen"));
    QVERIFY(upload.world.account->lastUpload.fileBytes == upload.data);
}

void TestUpload::newUploadReplacesTheRunningOne()
{
    Upload upload(1024 * 1024);
    FakeResponse slow = FakeResponse::document("<entry/>", ATOM, 201);
    slow.delayMs = 200;
    upload.world.fake.addRoute("POST", UPLOAD_PATH, slow);
    upload.start();
    QMap<QString, QString> second = form(videoFile(upload.world.environment.home(), "toinen.flv", pattern(5000, 3)));
    second.insert("title", QStringLiteral("Toinen"));
    upload.world.service->uploadVideo(second);
    QVERIFY(upload.done.wait());
    QTRY_VERIFY(requestsSettled(upload.world.service.get()));
    QCOMPARE(upload.done.count(), 1);
    const FakeRequest last = upload.world.last("/uploads/");
    QVERIFY(last.body.contains("Toinen"));
    QVERIFY(last.body.contains("video/x-flv"));
}

void TestUpload::deviceStreamsHeadFileAndTail_data()
{
    QTest::addColumn<int>("fileSize");
    QTest::addColumn<int>("chunk");
    QTest::newRow("byte by byte") << 1000 << 1;
    QTest::newRow("odd chunks") << 70000 << 7777;
    QTest::newRow("in one read") << 70000 << 0;
    QTest::newRow("empty file") << 0 << 5;
}

void TestUpload::deviceStreamsHeadFileAndTail()
{
    QFETCH(int, fileSize);
    QFETCH(int, chunk);
    QTemporaryDir dir;
    const QByteArray data = pattern(fileSize);
    const QByteArray head = "--b\r\nhead\r\n\r\n";
    const QByteArray tail = "\r\n--b--\r\n";
    MultipartUploadDevice device(head, videoFile(dir.path(), "v.mp4", data), tail);
    QVERIFY(device.open(QIODevice::ReadOnly));
    QCOMPARE(device.size(), qint64(head.size() + data.size() + tail.size()));
    QByteArray read;
    const int step = chunk == 0 ? int(device.size()) : chunk;
    while (!device.atEnd()) {
        const QByteArray piece = device.read(step);
        QVERIFY(!piece.isEmpty());
        read += piece;
    }
    QVERIFY(read == head + data + tail);
    QCOMPARE(device.read(10), QByteArray());
}

void TestUpload::deviceSeeks()
{
    QTemporaryDir dir;
    const QByteArray data = pattern(5000);
    MultipartUploadDevice device("HEAD", videoFile(dir.path(), "v.avi", data), "TAIL");
    QVERIFY(device.open(QIODevice::ReadOnly));
    const QByteArray whole = "HEAD" + data + "TAIL";
    for (qint64 at : {qint64(0), qint64(2), qint64(4), qint64(1234), qint64(5003), qint64(5004), qint64(5006)}) {
        QVERIFY(device.seek(at));
        QCOMPARE(device.readAll(), whole.mid(int(at)));
    }
    QVERIFY(!device.seek(device.size() + 1));
    QVERIFY(!device.seek(-1));
    QVERIFY(device.reset());
    QCOMPARE(device.read(6), QByteArray("HEAD") + data.left(2));
}

void TestUpload::deviceIsReadOnly()
{
    QTemporaryDir dir;
    const QString file = videoFile(dir.path(), "v.avi", pattern(10));
    MultipartUploadDevice writable("h", file, "t");
    QVERIFY(!writable.open(QIODevice::ReadWrite));
    MultipartUploadDevice missing("h", dir.filePath("none.avi"), "t");
    QVERIFY(!missing.open(QIODevice::ReadOnly));
    MultipartUploadDevice device("h", file, "t");
    QVERIFY(device.open(QIODevice::ReadOnly));
    QCOMPARE(device.write("x"), qint64(-1));
}

void TestUpload::deviceFailsWhenTheFileShrinks()
{
    QTemporaryDir dir;
    const QString file = videoFile(dir.path(), "v.avi", pattern(10000));
    MultipartUploadDevice device("head", file, "tail");
    QVERIFY(device.open(QIODevice::ReadOnly));
    QFile(file).resize(100);
    const QByteArray read = device.read(device.size());
    QCOMPARE(read.size(), 4 + 100);
    QCOMPARE(device.read(100), QByteArray());
    QVERIFY(!device.errorString().isEmpty());
}

void TestUpload::partTypeByExtension_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("type");
    QTest::newRow("avi") << "/x/a.avi" << QByteArray("video/x-msvideo");
    QTest::newRow("3gp upper case") << "/x/A.3GP" << QByteArray("video/3gpp");
    QTest::newRow("mov") << "/x/a.mov" << QByteArray("video/quicktime");
    QTest::newRow("mpeg") << "/x/a.mpeg" << QByteArray("video/mpeg");
    QTest::newRow("flv") << "/x/a.flv" << QByteArray("video/x-flv");
    QTest::newRow("swf") << "/x/a.swf" << QByteArray("application/x-shockwave-flash");
    QTest::newRow("mkv") << "/x/a.b.mkv" << QByteArray("video/x-matroska");
    QTest::newRow("unknown") << "/x/a.txt" << QByteArray("application/octet-stream");
    QTest::newRow("none") << "/x/video" << QByteArray("application/octet-stream");
}

void TestUpload::partTypeByExtension()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, type);
    QCOMPARE(UploadManager::contentTypeOf(file), type);
}

QTEST_MAIN(TestUpload)
#include "tst_upload.moc"
