/*
 * Runs the remoting client against a local HTTPS server with a self-signed certificate made at
 * start-up, and checks both outcomes of the handshake. The set-up step leaves the certificate and
 * the server's TLS configuration in the fixture; both tests start a FakeSchool from that
 * configuration, make one call and wait for a signal of its token. QtTest runs the slots in the
 * order they are declared, so the refusal is tested while the process-wide TLS defaults are still
 * untouched.
 */
#include "FakeSchool.h"
#include "platform/remoting/RemoteObject.h"

#include <QProcess>
#include <QSignalSpy>
#include <QSslKey>
#include <QTemporaryDir>
#include <QtTest>

using namespace remoting;

// HTTPS endpoints: a school whose certificate the system trusts is reached, and one it does
// not trust is refused, because the client keeps the certificate checks on.
class TestRemoteTls : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void untrustedCertificateIsRefused();
    void trustedCertificateIsReached();

private:
    QTemporaryDir m_dir;
    QSslConfiguration m_server;
    QSslCertificate m_certificate;
};

void TestRemoteTls::initTestCase()
{
    if (!QSslSocket::supportsSsl())
        QFAIL("no TLS backend: the openssl package provides it");
    // A certificate made for this run only, for the address the test listens on.
    QProcess openssl;
    // The address goes in as an IP entry of subjectAltName because the host check compares the
    // URL's host with it. Without -nodes the key would be encrypted and the test would need a
    // passphrase to load it.
    openssl.start(QStringLiteral("openssl"),
                  {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj",
                   "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1", "-keyout",
                   m_dir.filePath("key.pem"), "-out", m_dir.filePath("cert.pem")});
    QVERIFY(openssl.waitForFinished(30000));
    QCOMPARE(openssl.exitCode(), 0);
    QFile certFile(m_dir.filePath("cert.pem"));
    QFile keyFile(m_dir.filePath("key.pem"));
    QVERIFY(certFile.open(QIODevice::ReadOnly) && keyFile.open(QIODevice::ReadOnly));
    m_certificate = QSslCertificate(&certFile, QSsl::Pem);
    const QSslKey key(&keyFile, QSsl::Rsa, QSsl::Pem);
    // Neither constructor reports a parse error; bad PEM shows up only as a null object.
    QVERIFY(!m_certificate.isNull() && !key.isNull());
    m_server = QSslConfiguration::defaultConfiguration();
    m_server.setLocalCertificate(m_certificate);
    m_server.setPrivateKey(key);
}

void TestRemoteTls::untrustedCertificateIsRefused()
{
    FakeSchool school(m_server);
    QVERIFY(school.url().startsWith(QStringLiteral("https://")));
    RemoteObject service(QStringLiteral("d"), [&school] { return school.url(); });
    AsyncToken *token = service.call(QStringLiteral("op"));
    // The spies are attached after call() has returned, so the test relies on the token's signals
    // coming later from the event loop.
    QSignalSpy fault(token, &AsyncToken::fault);
    QSignalSpy result(token, &AsyncToken::result);
    QVERIFY(fault.wait(10000));
    QCOMPARE(result.size(), 0);
    const Fault refused = fault.at(0).at(0).value<Fault>();
    QCOMPARE(refused.faultCode, QStringLiteral("Client.Error.MessageSend"));
    QCOMPARE(refused.faultString,
             QStringLiteral("无法确认学校服务器的安全证书，已停止连接，请联系学校。"));
    QVERIFY2(refused.faultDetail.contains(QStringLiteral("SslHandshakeFailedError")),
             qPrintable(refused.faultDetail));
    QVERIFY(school.requests.isEmpty()); // nothing was sent over the untrusted connection
}

void TestRemoteTls::trustedCertificateIsReached()
{
    QSslConfiguration trusting = QSslConfiguration::defaultConfiguration();
    const QSslConfiguration before = trusting;
    trusting.addCaCertificate(m_certificate);
    // Connections set up from here on see the added certificate, so this comes before the service
    // and its call.
    QSslConfiguration::setDefaultConfiguration(trusting);
    FakeSchool school(m_server);
    RemoteObject service(QStringLiteral("d"), [&school] { return school.url(); });
    AsyncToken *token = service.call(QStringLiteral("op"), {QStringLiteral("x")});
    QSignalSpy result(token, &AsyncToken::result);
    QVERIFY(result.wait(10000));
    QCOMPARE(result.at(0).at(0).toString(), QStringLiteral("ok"));
    QCOMPARE(school.requests.size(), 1);
    // The default is shared by the whole process, so the copy taken before the change is put back.
    QSslConfiguration::setDefaultConfiguration(before);
}

QTEST_GUILESS_MAIN(TestRemoteTls)
#include "tst_remotetls.moc"
