/*
 * Tests how AppLanguage picks between English and Chinese and how it switches the app's texts. The
 * choice is tested twice: directly, from lists of language codes, and through real environment
 * variables. For the latter the test starts its own executable again with a special argument, and
 * main() then prints the chosen language instead of running tests. The last test installs and
 * removes the translation within this process and looks up texts after each step.
 */
#include "platform/locale/AppLanguage.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QtTest>

namespace {
// Run as a child with this argument, the test prints the language the system asks for.
constexpr char kPrintSystem[] = "--print-system-language";
} // namespace

// The app speaks English where the system's language is English, Chinese everywhere else,
// and its English comes from the translation compiled into it.
class TestAppLanguage : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void choosesFromTheSystemsLanguages_data();
    void choosesFromTheSystemsLanguages();
    void readsTheEnvironmentAsQtDoes_data();
    void readsTheEnvironmentAsQtDoes();
    void namesOfTheOption_data();
    void namesOfTheOption();
    void installsAndRemovesTheEnglishTexts();
};

void TestAppLanguage::choosesFromTheSystemsLanguages_data()
{
    QTest::addColumn<QStringList>("uiLanguages");
    QTest::addColumn<AppLanguage::Language>("expected");
    QTest::newRow("English") << QStringList{"en-US", "en"} << AppLanguage::English;
    QTest::newRow("British English") << QStringList{"en-GB"} << AppLanguage::English;
    QTest::newRow("Chinese") << QStringList{"zh-CN", "zh"} << AppLanguage::Chinese;
    QTest::newRow("traditional Chinese") << QStringList{"zh-Hant-TW"} << AppLanguage::Chinese;
    // The order of the list decides, as this row and the next show with the same two languages
    // swapped.
    QTest::newRow("Chinese before English")
        << QStringList{"zh-CN", "en-US"} << AppLanguage::Chinese;
    QTest::newRow("English before Chinese")
        << QStringList{"en-US", "zh-CN"} << AppLanguage::English;
    // An unsupported language is passed over, not taken as the answer: "de-DE" settles nothing,
    // then "en-US" gives English. Only when the list runs out, as with French alone, does Chinese
    // apply.
    QTest::newRow("German, then English") << QStringList{"de-DE", "en-US"} << AppLanguage::English;
    QTest::newRow("French alone") << QStringList{"fr-FR", "fr"} << AppLanguage::Chinese;
    QTest::newRow("C locale") << QStringList{"C"} << AppLanguage::Chinese;
    QTest::newRow("nothing") << QStringList{} << AppLanguage::Chinese;
    // "eng" and "english" are not the code of English.
    QTest::newRow("look-alike codes") << QStringList{"eng", "english"} << AppLanguage::Chinese;
}

void TestAppLanguage::choosesFromTheSystemsLanguages()
{
    QFETCH(QStringList, uiLanguages);
    QFETCH(AppLanguage::Language, expected);
    QCOMPARE(AppLanguage::forUiLanguages(uiLanguages), expected);
}

void TestAppLanguage::readsTheEnvironmentAsQtDoes_data()
{
    // Settings have the form NAME=value; the expected text is the word the child process prints.
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<QString>("expected");
    QTest::newRow("LANG English") << QStringList{"LANG=en_US.UTF-8"} << "English";
    QTest::newRow("LANG Chinese") << QStringList{"LANG=zh_CN.UTF-8"} << "Chinese";
    QTest::newRow("LANG C") << QStringList{"LANG=C.UTF-8"} << "Chinese";
    QTest::newRow("LANG French") << QStringList{"LANG=fr_FR.UTF-8"} << "Chinese";
    QTest::newRow("LC_ALL over LANG")
        << QStringList{"LANG=zh_CN.UTF-8", "LC_ALL=en_GB.UTF-8"} << "English";
    // LANGUAGE lists the languages for messages, in order, over LANG.
    QTest::newRow("LANGUAGE=en") << QStringList{"LANG=zh_CN.UTF-8", "LANGUAGE=en"} << "English";
    QTest::newRow("LANGUAGE=de:en")
        << QStringList{"LANG=de_DE.UTF-8", "LANGUAGE=de:en"} << "English";
    // LANG alone would give English here, but LANGUAGE comes first and its first entry is Chinese.
    QTest::newRow("LANGUAGE=zh_CN:en")
        << QStringList{"LANG=en_US.UTF-8", "LANGUAGE=zh_CN:en"} << "Chinese";
}

void TestAppLanguage::readsTheEnvironmentAsQtDoes()
{
    QFETCH(QStringList, environment);
    QFETCH(QString, expected);
    // The system's locale is read once per process: a child process reads each environment.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The child inherits the rest of the environment, so the locale variables are dropped first.
    // An LC_ALL=en_US.UTF-8 left from the developer's shell would otherwise turn the "LANG
    // Chinese" row into English.
    for (const char *name : {"LANG", "LANGUAGE", "LC_ALL", "LC_MESSAGES"})
        env.remove(QString::fromLatin1(name));
    // Splits at the first "=": LANG=en_US.UTF-8 gives the name LANG and the value en_US.UTF-8.
    for (const QString &setting : environment)
        env.insert(setting.section(u'=', 0, 0), setting.section(u'=', 1));
    QProcess child;
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(kPrintSystem)});
    // False if the child could not start or has not ended after 20 seconds.
    QVERIFY(child.waitForFinished(20000));
    QCOMPARE(child.exitCode(), 0);
    QCOMPARE(QString::fromLatin1(child.readAllStandardOutput()).trimmed(), expected);
}

void TestAppLanguage::namesOfTheOption_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("expected"); // -1: not a name of the option
    QTest::newRow("en") << "en" << int(AppLanguage::English);
    QTest::newRow("EN") << "EN" << int(AppLanguage::English);
    // Case, region and the kind of separator make no difference, but the language code must match
    // whole: "english" below is refused.
    QTest::newRow("en_GB") << "en_GB" << int(AppLanguage::English);
    QTest::newRow("zh") << "zh" << int(AppLanguage::Chinese);
    QTest::newRow("zh-TW") << "zh-TW" << int(AppLanguage::Chinese);
    QTest::newRow("fr") << "fr" << -1;
    QTest::newRow("empty") << "" << -1;
    QTest::newRow("english") << "english" << -1;
}

void TestAppLanguage::namesOfTheOption()
{
    QFETCH(QString, name);
    QFETCH(int, expected);
    const std::optional<AppLanguage::Language> language = AppLanguage::fromName(name);
    // An empty optional becomes -1 so that one int column can hold both outcomes; this needs every
    // language's own value to differ from -1.
    QCOMPARE(language ? int(*language) : -1, expected);
}

void TestAppLanguage::installsAndRemovesTheEnglishTexts()
{
    // Checked first, so a build without the translation fails here and not at a puzzling text
    // comparison.
    QVERIFY(QFile::exists(AppLanguage::translationFile()));
    // The lookup runs at each call, so the result follows whatever translation is installed at
    // that moment. Without one the Chinese source text comes back.
    const auto signIn = [] { return QCoreApplication::translate("LoginView", "登录"); };
    const auto newPosts = [](int n) {
        // The number picks the plural form and replaces %n, with or without a translation: 3 gives
        // "3 new posts" in English and "有3条新消息" in Chinese.
        return QCoreApplication::translate("TovFirstView", "有%n条新消息", nullptr, n);
    };
    QCOMPARE(signIn(), QStringLiteral("登录"));
    {
        // The inner scope ends this object's life before the last check of the test.
        AppLanguage language;
        QVERIFY(language.install(AppLanguage::English));
        QCOMPARE(language.installed(), AppLanguage::English);
        QCOMPARE(signIn(), QStringLiteral("Sign in"));
        QCOMPARE(newPosts(1), QStringLiteral("1 new post"));
        QCOMPARE(newPosts(3), QStringLiteral("3 new posts"));
        // A text the app does not know of (a post, a name) stays as it is.
        QCOMPARE(QCoreApplication::translate("LoginView", "王芳"), QStringLiteral("王芳"));
        // A second install replaces the first.
        QVERIFY(language.install(AppLanguage::English));
        // English was installed twice just before. Had the second install stacked another
        // translator on the first, removing one would leave "Sign in" in place and the checks
        // below would fail.
        QVERIFY(language.install(AppLanguage::Chinese));
        QCOMPARE(language.installed(), AppLanguage::Chinese);
        QCOMPARE(signIn(), QStringLiteral("登录"));
        QCOMPARE(newPosts(3), QStringLiteral("有3条新消息"));
        // Leaves English installed on purpose, so that the destructor has a translation to remove.
        QVERIFY(language.install(AppLanguage::English));
    }
    // Gone with its owner.
    QCOMPARE(signIn(), QStringLiteral("登录"));
}

// Written by hand because the program has two roles: a child that reports the system's language,
// and the test run itself.
int main(int argc, char *argv[])
{
    // Must come before QTest::qExec, which would reject the argument as unknown.
    if (argc == 2 && qstrcmp(argv[1], kPrintSystem) == 0) {
        QCoreApplication app(argc, argv);
        const bool english = AppLanguage::system() == AppLanguage::English;
        // The parent compares this word with its row's expected text after trimming the newline.
        std::fputs(english ? "English\n" : "Chinese\n", stdout);
        return 0;
    }
    // The application object must exist before the tests run, since they ask it for the
    // executable's path and install translations on it.
    QCoreApplication app(argc, argv);
    TestAppLanguage test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_applanguage.moc"
