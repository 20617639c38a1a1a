/*
 * Starts the built executable as a child process and drives it from outside through xdotool, raw X
 * requests and Unix signals. A test calls start and then waitForWindow, which stores the window id
 * that the picture waits, click and pressCloseButton work on; waitForExit and output serve the end
 * of a run. The longer waits run in short slices and turn this process's event loop in between.
 * Code that speaks xcb opens and closes a connection of its own for each call, so no X state is
 * carried from one call to the next.
 */
#include "RealApp.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <algorithm>
#include <csignal>
#include <cstring>
#include <xcb/xcb.h>

namespace {
QString appPath()
{
    return qEnvironmentVariable("TOVALIN_BUILD_DIR") + QStringLiteral("/bin/tovalin");
}

bool xdotool(const QStringList &arguments, QByteArray *out = nullptr, int timeoutMs = 10000)
{
    QProcess p;
    p.start(QStringLiteral("xdotool"), arguments);
    // The test's own services (a session manager) answer the app meanwhile.
    QElapsedTimer t;
    t.start();
    // The process can also end inside processEvents, and waitForFinished then returns false for a
    // process that no longer runs. The state test ends the loop in that case instead of spinning
    // on to the time-out.
    while (!p.waitForFinished(20)) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        if (t.elapsed() > timeoutMs || p.state() == QProcess::NotRunning)
            break;
    }
    if (p.state() != QProcess::NotRunning) {
        p.kill();
        p.waitForFinished();
        return false;
    }
    if (out)
        *out = p.readAllStandardOutput();
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

xcb_atom_t atom(xcb_connection_t *c, const char *name)
{
    // The 0 asks the server to create the atom if nobody has used the name yet, so XCB_ATOM_NONE
    // comes back only when there is no reply. The reply is the caller's to free.
    xcb_intern_atom_reply_t *r =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(strlen(name)), name), nullptr);
    const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
    free(r);
    return a;
}
} // namespace

RealApp::RealApp(const QString &profile)
    : m_profile(profile), m_env(QProcessEnvironment::systemEnvironment())
{
    m_env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    m_env.insert(QStringLiteral("TOVALIN_KEYCHAIN"), QStringLiteral("0"));
    // An inherited address would tie the app to the desktop's own session manager. A test that
    // wants one inserts its own address through environment().
    m_env.remove(QStringLiteral("SESSION_MANAGER"));
    m_process.setProcessChannelMode(QProcess::MergedChannels);
}

// A failed QVERIFY returns from the test early, so the app may still be running here; it is killed
// and reaped before its QProcess member goes.
RealApp::~RealApp()
{
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

bool RealApp::start(const QStringList &arguments)
{
    // Handed over here and not in the constructor, so that what a test puts in through
    // environment() before start counts. Later changes do not reach the running app.
    m_process.setProcessEnvironment(m_env);
    // Nothing listens on port 9: the app reaches no school and asks nothing of one. Its texts
    // are Chinese whatever the machine's language.
    m_process.start(appPath(), QStringList{QStringLiteral("--profile"), m_profile,
                                           QStringLiteral("--school-port"), QStringLiteral("9"),
                                           QStringLiteral("--language"), QStringLiteral("zh")}
                                   + arguments);
    // True means only that the process runs; it may have no window yet, which is what
    // waitForWindow is for.
    return m_process.waitForStarted(10000);
}

bool RealApp::waitForWindow(int timeoutMs)
{
    m_window = XDisplay::windowOf(m_process.processId(), timeoutMs);
    return m_window != 0;
}

namespace {
// Lets the test's own services (a session manager) answer the app meanwhile.
void pause(int ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}
} // namespace

bool RealApp::waitUntilStill(int timeoutMs)
{
    // Still: the same picture over a quarter of a second, longer than a frame of any
    // transition and shorter than a text cursor's blink.
    QElapsedTimer t;
    t.start();
    QImage last = XDisplay::picture(m_window);
    while (t.elapsed() < timeoutMs) {
        pause(250);
        const QImage now = XDisplay::picture(m_window);
        // Two null images compare equal, so without the null test a window that could not be read
        // twice in a row would pass as still.
        if (!now.isNull() && now == last)
            return true;
        last = now;
    }
    return false;
}

bool RealApp::waitPastSplash(int timeoutMs)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < timeoutMs) {
        const QImage now = XDisplay::picture(m_window);
        // In a 480x800 window this is the pixel at (240, 795). Lightness runs from 0 to 255, so a
        // dark splash there stays below the bound.
        if (!now.isNull() && now.pixelColor(now.width() / 2, now.height() - 5).lightness() > 200)
            return waitUntilStill(int(std::max<qint64>(1000, timeoutMs - t.elapsed())));
        // The rest of the time goes to the stillness wait, but at least a second: with 59800 of
        // 60000 ms gone, the 200 ms left would be shorter than one 250 ms comparison. The whole
        // call can therefore run somewhat past timeoutMs.
        pause(100);
    }
    return false;
}

bool RealApp::click(int x, int y)
{
    const bool ok = xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"),
                             QString::number(m_window), QString::number(x), QString::number(y),
                             QStringLiteral("click"), QStringLiteral("1")});
    // What the click starts shows within a frame or two; then it comes to rest.
    pause(150);
    return ok && waitUntilStill();
}

bool RealApp::pressCloseButton()
{
    xcb_connection_t *c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        xcb_disconnect(c);
        return false;
    }
    // Zeroed first, so the data words not set below go out as 0. As the event mask is empty, the
    // server delivers the event to the client that created the window.
    xcb_client_message_event_t e = {};
    e.response_type = XCB_CLIENT_MESSAGE;
    e.format = 32;
    e.window = m_window;
    e.type = atom(c, "WM_PROTOCOLS");
    e.data.data32[0] = atom(c, "WM_DELETE_WINDOW");
    e.data.data32[1] = XCB_CURRENT_TIME;
    // Checked, and so answered before the connection ends: a server may drop what a client
    // wrote just before it hung up, and then the window never hears of the close.
    xcb_generic_error_t *error = xcb_request_check(
        c, xcb_send_event_checked(c, 0, m_window, XCB_EVENT_MASK_NO_EVENT,
                                  reinterpret_cast<const char *>(&e)));
    // A broken connection also yields a null error, so the connection is tested as well before the
    // send counts as done.
    const bool ok = !error && !xcb_connection_has_error(c);
    free(error);
    xcb_disconnect(c);
    return ok;
}

void RealApp::sendSignal(int signalNumber)
{
    ::kill(pid_t(m_process.processId()), signalNumber);
}

bool RealApp::waitForExit(int timeoutMs)
{
    QElapsedTimer t;
    t.start();
    // An app that has already ended skips the loop and gives true at once. One still running at
    // the time-out is left alone for the caller or the destructor.
    while (m_process.state() != QProcess::NotRunning && t.elapsed() < timeoutMs) {
        m_process.waitForFinished(20);
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return m_process.state() == QProcess::NotRunning;
}

QString RealApp::output()
{
    // readAll empties the process's buffer, so the bytes are gathered in m_output and each call
    // returns the whole text so far. Decoding the gathered bytes also keeps a character whole when
    // two reads split it.
    m_output += m_process.readAll();
    return QString::fromLocal8Bit(m_output);
}

quint32 XDisplay::inputFocus()
{
    xcb_connection_t *c = xcb_connect(nullptr, nullptr);
    quint32 focus = 0;
    if (!xcb_connection_has_error(c)) {
        xcb_get_input_focus_reply_t *r = xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr);
        // 0 also stands for a display that could not be reached or gave no reply.
        focus = r ? r->focus : 0;
        free(r);
    }
    xcb_disconnect(c);
    return focus;
}

bool XDisplay::focusNothing()
{
    xcb_connection_t *c = xcb_connect(nullptr, nullptr);
    bool ok = false;
    if (!xcb_connection_has_error(c)) {
        xcb_set_input_focus(c, XCB_INPUT_FOCUS_NONE, XCB_NONE, XCB_CURRENT_TIME);
        ok = xcb_flush(c) > 0;
        // The answer itself is not used. The server handles one client's requests in order, so
        // waiting for it means the focus change has been worked through before the connection
        // closes.
        xcb_get_input_focus_reply_t *r = xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr);
        free(r);
    }
    xcb_disconnect(c);
    return ok;
}

QImage XDisplay::picture(quint32 window)
{
    xcb_connection_t *c = xcb_connect(nullptr, nullptr);
    QImage image;
    if (!xcb_connection_has_error(c)) {
        xcb_get_geometry_reply_t *g = xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr);
        // Other depths are left as a null image, since the code below counts on four bytes a
        // pixel.
        if (g && (g->depth == 24 || g->depth == 32)) {
            xcb_get_image_reply_t *r = xcb_get_image_reply(
                c,
                xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0, g->width, g->height,
                              ~0u),
                nullptr);
            // The reply must hold every row before QImage reads it: 480x800 needs 1,536,000 bytes.
            if (r && xcb_get_image_data_length(r) >= int(g->width) * g->height * 4) {
                // This QImage only borrows the reply's memory; the deep copy has to be made before
                // the reply is freed.
                image = QImage(xcb_get_image_data(r), g->width, g->height, g->width * 4,
                               QImage::Format_RGB32)
                            .copy();
            }
            free(r);
        }
        free(g);
    }
    xcb_disconnect(c);
    return image;
}

bool XDisplay::isAbove(quint32 a, quint32 b)
{
    xcb_connection_t *c = xcb_connect(nullptr, nullptr);
    int ia = -1;
    int ib = -1;
    if (!xcb_connection_has_error(c)) {
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
        xcb_query_tree_reply_t *r = xcb_query_tree_reply(c, xcb_query_tree(c, root), nullptr);
        if (r) {
            // Bottom to top.
            const xcb_window_t *children = xcb_query_tree_children(r);
            for (int i = 0; i < xcb_query_tree_children_length(r); ++i) {
                // The index is the height in the stack. With children 7, 5, 9, window 9 gets 2 and
                // window 5 gets 1, so 9 is above 5. A window that is not a direct child of the
                // root keeps -1, and the answer is then false.
                ia = children[i] == a ? i : ia;
                ib = children[i] == b ? i : ib;
            }
            free(r);
        }
    }
    xcb_disconnect(c);
    return ia >= 0 && ib >= 0 && ia > ib;
}

quint32 XDisplay::windowOf(qint64 pid, int timeoutMs)
{
    // --all: a window of that process with the app's title, not any window of either.
    QByteArray out;
    if (!xdotool({QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--all"),
                  QStringLiteral("--onlyvisible"), QStringLiteral("--pid"), QString::number(pid),
                  QStringLiteral("--name"), QStringLiteral("^Tovalin$")},
                 &out, timeoutMs))
        return 0;
    // One id is expected on each line. Empty output still splits into one empty element, which
    // toUInt turns into 0; with several windows the first is used after the warning.
    const QList<QByteArray> found = out.trimmed().split('\n');
    if (found.size() != 1)
        qWarning() << "windows of the app:" << found;
    return found.value(0).trimmed().toUInt();
}
