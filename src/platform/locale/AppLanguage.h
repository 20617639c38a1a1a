#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTranslator>
#include <optional>

// The language of the app's own texts. They are written in Chinese; their English comes from
// the translation compiled into the app (:/i18n/tovalin_en.qm). Texts from the school's server
// (posts, names, its fault messages) are never translated.
class AppLanguage : public QObject
{
    Q_OBJECT
public:
    enum Language { Chinese, English };
    Q_ENUM(Language)

    // The system's preferred languages decide, in their order: the first Chinese or English
    // one wins; with neither among them the app speaks Chinese.
    static Language forUiLanguages(const QStringList &uiLanguages);
    static Language system();
    // "en" or "zh" (any region, "en_GB", "zh-TW"), as given on the command line; nothing for
    // any other name.
    static std::optional<Language> fromName(const QString &name);
    static QString translationFile() { return QStringLiteral(":/i18n/tovalin_en.qm"); }

    explicit AppLanguage(QObject *parent = nullptr);

    // Installs the texts of language on the application, in place of the ones installed
    // before; for Chinese no translation is installed. False (and Chinese) when the English
    // translation cannot be loaded.
    bool install(Language language);
    Language installed() const { return m_installed; }

private:
    QTranslator m_translator;
    Language m_installed = Chinese;
};
