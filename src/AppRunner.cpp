#include "AppRunner.h"

#include "Tovalin.h"
#include "model/Appearance.h"
#include "platform/device/ColorSchemePortal.h"
#include "platform/device/DesktopDeviceServices.h"
#include "platform/input/KeyRouter.h"
#include "platform/input/KeyboardFocus.h"
#include "platform/net/GuardedNetworkAccess.h"
#include "platform/window/WindowPlacement.h"
#include "util/MultiDPISplashScreen.h"
#include "view/util/AppSharedObjectUtil.h"

#include <QDir>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QScreen>
#include <QSessionManager>
#include <QTimer>

namespace {
// How long the start-up waits for the splash to reach the screen.
constexpr int kFirstFrameWaitMs = 2000;
} // namespace

AppRunner::AppRunner(const QString &profileFolder, AppLanguage::Language language,
                     QObject *parent)
    : QObject(parent), m_networkFactory(std::make_unique<GuardedNetworkAccessManagerFactory>()),
      m_wantedLanguage(language)
{
    QDir().mkpath(profileFolder);
    AppSharedObjectUtil::setStoreFolder(profileFolder);
    // Light or dark as chosen, or as the system prefers, from the first frame on.
    Appearance *appearance = Appearance::instance();
    appearance->setSystemDark(false); // until the portal answers
    appearance->load(profileFolder);
    m_colorScheme = new ColorSchemePortal(this);
    connect(m_colorScheme, &ColorSchemePortal::schemeChanged, appearance, [this, appearance] {
        appearance->setSystemDark(m_colorScheme->scheme() == ColorSchemePortal::PreferDark);
    });
}

AppRunner::~AppRunner()
{
    if (m_window) {
        m_window->removeEventFilter(this);
        if (m_keys)
            m_window->removeEventFilter(m_keys.get());
    }
    m_engine.reset();
    m_shell.reset();
    if (IDeviceServices::instance() == m_device.get())
        IDeviceServices::setInstance(nullptr);
}

bool AppRunner::start()
{
    // Without its English the app still runs, in Chinese.
    m_language.install(m_wantedLanguage);
    m_device = std::make_unique<DesktopDeviceServices>();
    IDeviceServices::setInstance(m_device.get());
    m_shell = std::make_unique<Tovalin>();

    m_engine = std::make_unique<QQmlApplicationEngine>();
    // Pictures shown by the pages follow the download rules too.
    m_engine->setNetworkAccessManagerFactory(m_networkFactory.get());
    m_engine->addImportPath(QStringLiteral("qrc:/"));
    m_engine->setInitialProperties(
        {{QStringLiteral("app"), QVariant::fromValue<QObject *>(m_shell.get())},
         {QStringLiteral("toasts"), QVariant::fromValue<QObject *>(m_device->toasts())},
         {QStringLiteral("splashSource"), MultiDPISplashScreen().source()},
         // Qt's own keyboard needs its panel drawn in the window.
         {QStringLiteral("virtualKeyboard"), qgetenv("QT_IM_MODULE") == "qtvirtualkeyboard"}});
    m_engine->load(QUrl(QStringLiteral("qrc:/Tovalin/Ui/Main.qml")));
    if (m_engine->rootObjects().isEmpty())
        return false;
    m_window = qobject_cast<QQuickWindow *>(m_engine->rootObjects().constFirst());
    if (!m_window)
        return false;
    m_device->setWindow(m_window);
    watchTheEnd();
    // Offscreen there is no real screen to fit: the window keeps the desktop's size.
    QSize available;
    if (QGuiApplication::platformName() != QLatin1String("offscreen") && m_window->screen())
        available = m_window->screen()->availableSize();
    WindowPlacement::choose(m_windowSize, available, WindowPlacement::isPhoneSession())
        .apply(m_window);
    // The first frame is the splash alone; the rest of the start-up follows it, in its order.
    connect(m_window, &QQuickWindow::frameSwapped, this, &AppRunner::afterFirstFrame,
            Qt::ConnectionType(Qt::QueuedConnection | Qt::SingleShotConnection));
    // A window that is not exposed (started minimised, on another workspace) draws no frame:
    // the app starts all the same, and the poller runs.
    QTimer::singleShot(kFirstFrameWaitMs, this, &AppRunner::afterFirstFrame);

    // Enter presses the focused button, and the focus frame follows the keyboard's use.
    KeyboardFocus::instance();
    // The device keys are heard from the first frame on.
    Tovalin *shell = m_shell.get();
    m_keys = std::make_unique<KeyRouter>([shell](KeyRouter::DeviceKey key) {
        return shell->onStageKeyDown(key == KeyRouter::Home   ? Tovalin::HOME
                                     : key == KeyRouter::Back ? Tovalin::BACK
                                                              : Tovalin::MENU);
    });
    QQuickWindow *window = m_window;
    KeyRouter *keys = m_keys.get();
    QTimer::singleShot(0, window, [window, keys] { window->installEventFilter(keys); });
    return true;
}

void AppRunner::watchTheEnd()
{
    // Every way out writes the store once, as the exit confirmation does: the window's close
    // button, the application's quit (which the quit signals and the session's end come
    // to), and a save that the session manager asks for before it may end the session.
    Tovalin *shell = m_shell.get();
    m_window->installEventFilter(this);
    connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, shell,
            &Tovalin::storeBeforeExit);
    if (auto *gui = qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        connect(gui, &QGuiApplication::commitDataRequest, shell,
                [shell](QSessionManager &) { shell->commitData(); }, Qt::DirectConnection);
}

bool AppRunner::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window && event->type() == QEvent::Close && m_shell) {
        m_shell->storeBeforeExit();
        // The window is the app: once it has closed, the app ends, whatever else still holds
        // the event loop.
        QTimer::singleShot(0, this, [this] {
            if (m_window && !m_window->isVisible())
                QCoreApplication::quit();
        });
    }
    return QObject::eventFilter(watched, event);
}

void AppRunner::afterFirstFrame()
{
    if (m_started)
        return;
    m_started = true;
    m_shell->preinitialize();
    m_window->setProperty("viewsBuilt", true);
    m_shell->creationComplete();
}
