#pragma once

#include <QByteArray>
#include <QString>

// Protects the remembered password at rest: XChaCha20-Poly1305 (libsodium) under a key that
// lives in the desktop's keychain when one answers, otherwise in a key file of the profile
// folder readable by its owner only. Protected texts carry a marker, so a clear text left by
// an earlier version is recognised.
//
// Where the key comes from: a key file that exists is always the key (what is stored was
// sealed with it); otherwise the keychain, when a secret service answers on the session bus;
// otherwise a new key file. A form that was sealed under a key that cannot be had now reads as
// empty. A key file that holds no key is replaced by a new one the next time something is
// protected; a key file open to others is made owner-only when it is read.
class CredentialVault
{
public:
    // Keychain: the keychain when one answers, else the key file. KeyFile: the key file only.
    enum class KeySource { KeyFile, Keychain };

    explicit CredentialVault(const QString &profileFolder, KeySource source = defaultSource());
    ~CredentialVault();
    CredentialVault(const CredentialVault &) = delete;
    CredentialVault &operator=(const CredentialVault &) = delete;

    // Keychain when built with it, unless TOVALIN_KEYCHAIN=0 asks for the key file only.
    static KeySource defaultSource();
    // Whether a secret service is registered on the session bus; waits at most timeoutMs.
    static bool keychainAnswers(int timeoutMs = 300);
    static bool isProtected(const QString &stored);

    // The protected form, or an empty text when no key could be had (then nothing is kept).
    QString protect(const QString &clearText);
    // The clear text of a protected form; a text without the marker is returned as it is.
    // A protected form that does not open (another key, damage) reads as empty.
    QString unprotect(const QString &stored);

    KeySource keySource() const { return m_source; }
    QString keyFilePath() const;

private:
    bool ensureKey(bool create);
    bool loadKeyFile();
    bool createKeyFile();
    bool loadKeychain(bool create);

    QString m_folder;
    KeySource m_source;
    bool m_ready = false;
    QByteArray m_key;
};
