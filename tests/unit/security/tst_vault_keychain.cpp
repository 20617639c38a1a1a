#include "platform/security/CredentialVault.h"
#include "platform/store/LocalStore.h"
#include "view/util/AppSharedObjectUtil.h"
#include "vo/UserSharedVO.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QScopedPointer>
#include <QTemporaryDir>
#include <QTest>

// The vault with a real keychain: run by tools/run-with-keyring.sh on a private bus with a
// throw-away keyring, never against the user's own.
class TestVaultKeychain : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void storeHoldsOnlyCiphertextAndTheKeyStaysInTheKeychain();
    void keychainThatStopsAnsweringReadsEmpty();
    void existingKeyFileStaysTheKey();

private:
    QString keyFile() const { return m_dir->filePath("store.key"); }
    // Whether any file of the profile folder holds these bytes.
    bool folderContains(const QByteArray &needle) const
    {
        QDirIterator it(m_dir->path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile f(it.next());
            if (f.open(QIODevice::ReadOnly) && f.readAll().contains(needle))
                return true;
        }
        return false;
    }

    QScopedPointer<QTemporaryDir> m_dir;
};

void TestVaultKeychain::initTestCase()
{
    if (qEnvironmentVariable("TOVALIN_PRIVATE_KEYRING") != QLatin1String("1"))
        QFAIL("run under tools/run-with-keyring.sh, which gives a private keyring");
    QVERIFY2(CredentialVault::keychainAnswers(2000), "no secret service on the session bus");
    QCOMPARE(CredentialVault::defaultSource(), CredentialVault::KeySource::Keychain);
}

void TestVaultKeychain::init()
{
    m_dir.reset(new QTemporaryDir);
    QVERIFY(m_dir->isValid());
    AppSharedObjectUtil::setStoreFolder(m_dir->path());
}

void TestVaultKeychain::cleanup()
{
    m_dir.reset();
}

void TestVaultKeychain::storeHoldsOnlyCiphertextAndTheKeyStaysInTheKeychain()
{
    const QString password = QStringLiteral("keyring-pässwört-秘");
    UserSharedVO r;
    r.setLoginId(QStringLiteral("parent01"));
    r.setLoginPsw(password);
    r.setIsHavePsw(true);
    QVERIFY(AppSharedObjectUtil::setAppUserSahredObject(QStringLiteral("Tovalin"), &r));

    QVERIFY(!folderContains(password.toUtf8()));
    QVERIFY(!QFileInfo::exists(keyFile()));
    const QString stored = LocalStore(m_dir->path(), QStringLiteral("Tovalin"))
                               .value(QStringLiteral("loginPsw"))
                               .toString();
    QVERIFY(CredentialVault::isProtected(stored));

    QScopedPointer<UserSharedVO> back(AppSharedObjectUtil::getAppUserSharedObject("Tovalin"));
    QCOMPARE(back->loginPsw(), password);
    // A second vault, as after a restart, has only the keychain to go by.
    QCOMPARE(CredentialVault(m_dir->path()).unprotect(stored), password);
    // The key is in the keychain and nowhere on disk: the key file alone opens nothing.
    QCOMPARE(CredentialVault(m_dir->path(), CredentialVault::KeySource::KeyFile).unprotect(stored),
             QString());
    // Each profile folder has a key of its own.
    QTemporaryDir other;
    QCOMPARE(CredentialVault(other.path()).unprotect(stored), QString());
    QVERIFY(!QFileInfo::exists(keyFile()));
}

void TestVaultKeychain::keychainThatStopsAnsweringReadsEmpty()
{
    const QString sealed = CredentialVault(m_dir->path()).protect(QStringLiteral("first"));
    QVERIFY(CredentialVault::isProtected(sealed));
    // Without the keychain the form opens to nothing, and reading writes no key.
    CredentialVault without(m_dir->path(), CredentialVault::KeySource::KeyFile);
    QCOMPARE(without.unprotect(sealed), QString());
    QVERIFY(!QFileInfo::exists(keyFile()));
    // A password remembered meanwhile goes under a key file, which then stays the key.
    const QString later = without.protect(QStringLiteral("second"));
    QVERIFY(QFileInfo::exists(keyFile()));
    QCOMPARE(CredentialVault(m_dir->path()).unprotect(later), QStringLiteral("second"));
}

void TestVaultKeychain::existingKeyFileStaysTheKey()
{
    const QString fromFile = CredentialVault(m_dir->path(), CredentialVault::KeySource::KeyFile)
                                 .protect(QStringLiteral("from-file"));
    QVERIFY(QFileInfo::exists(keyFile()));
    QFile f(keyFile());
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray key = f.readAll();
    f.close();

    QCOMPARE(CredentialVault(m_dir->path()).unprotect(fromFile), QStringLiteral("from-file"));
    // A fresh vault, with the keychain answering, still seals with the file's key.
    const QString again = CredentialVault(m_dir->path()).protect(QStringLiteral("again"));
    QCOMPARE(CredentialVault(m_dir->path(), CredentialVault::KeySource::KeyFile).unprotect(again),
             QStringLiteral("again"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), key);
}

QTEST_GUILESS_MAIN(TestVaultKeychain)
#include "tst_vault_keychain.moc"
