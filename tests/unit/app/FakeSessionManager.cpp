/*
 * Plays the server side of XSMP inside the test process with libSM and libICE. listen() opens the
 * sockets and gives each a notifier, acceptOn() takes a connection, and watch() passes its traffic
 * to IceProcessMessages(), which calls the callbacks that newClient() installed. These are plain C
 * functions, so they reach the object through s_manager. All of this is driven by the Qt event
 * loop, which has to run between a request such as saveYourself() and a look at its result.
 */
#include "FakeSessionManager.h"

#include <QSocketNotifier>
#include <X11/ICE/ICElib.h>
#include <X11/SM/SMlib.h>
#include <cstdlib>

namespace {
// Set by the constructor and cleared by the destructor, so one instance at a time gets the events.
// The callbacks test it for null because the library's setup outlives the object.
FakeSessionManager *s_manager = nullptr;

// The library frees the name itself.
Bool acceptAnyHost(char *)
{
    // Lets a client in without an authentication cookie.
    return True;
}

// The library's default handlers end the process when a client goes away.
void ignoreIoError(IceConn) {}
void ignoreIceError(IceConn, Bool, int, unsigned long, int, int, IcePointer) {}
void ignoreSmsError(SmsConn, Bool, int, unsigned long, int, int, SmPointer) {}

// The previous id is ours to free and is not reused: a returning client gets a new one.
// onRegistered() comes after the reply, so hasClient() turns true only once the id has been sent.
Status registerClient(SmsConn conn, SmPointer, char *previousId)
{
    free(previousId);
    char *id = SmsGenerateClientID(conn);
    static char fallback[] = "1tovalin-test";
    SmsRegisterClientReply(conn, id ? id : fallback);
    free(id);
    if (s_manager)
        s_manager->onRegistered(conn);
    return 1;
}
void interactRequest(SmsConn conn, SmPointer, int)
{
    // Granted at once, with no queue, so a client never waits for another.
    SmsInteract(conn);
}
void interactDone(SmsConn, SmPointer, Bool) {}
// A save asked for by a client gets no answer; saves start only in saveYourself().
void saveYourselfRequest(SmsConn, SmPointer, int, Bool, int, Bool, Bool) {}
void saveYourselfPhase2Request(SmsConn conn, SmPointer)
{
    SmsSaveYourselfPhase2(conn);
}
void saveYourselfDone(SmsConn, SmPointer, Bool success)
{
    if (s_manager)
        s_manager->onSaveDone(success);
}
// The ICE connection must be fetched before SmsCleanUp() frees conn. With shutdown negotiation
// off, IceCloseConnection() closes at once instead of asking the peer first.
void closeConnection(SmsConn conn, SmPointer, int count, char **reasons)
{
    SmFreeReasons(count, reasons);
    IceConn ice = SmsGetIceConnection(conn);
    SmsCleanUp(conn);
    IceSetShutdownNegotiation(ice, False);
    IceCloseConnection(ice);
    if (s_manager)
        s_manager->onClosed();
}
void setProperties(SmsConn, SmPointer, int count, SmProp **props)
{
    // The callback owns both the properties and the array that holds them.
    for (int i = 0; i < count; ++i)
        SmFreeProperty(props[i]);
    free(props);
}
void deleteProperties(SmsConn, SmPointer, int count, char **names)
{
    for (int i = 0; i < count; ++i)
        free(names[i]);
    free(names);
}
void getProperties(SmsConn conn, SmPointer)
{
    // Properties are dropped on arrival, so the answer is an empty list.
    SmsReturnProperties(conn, 0, nullptr);
}

// Runs for each new client connection. The mask tells the library which fields of cb are filled
// in, so a callback added here needs its bit there too.
Status newClient(SmsConn, SmPointer, unsigned long *mask, SmsCallbacks *cb, char **failure)
{
    *failure = nullptr;
    *mask = SmsRegisterClientProcMask | SmsInteractRequestProcMask | SmsInteractDoneProcMask
            | SmsSaveYourselfRequestProcMask | SmsSaveYourselfP2RequestProcMask
            | SmsSaveYourselfDoneProcMask | SmsCloseConnectionProcMask
            | SmsSetPropertiesProcMask | SmsDeletePropertiesProcMask | SmsGetPropertiesProcMask;
    cb->register_client.callback = registerClient;
    cb->interact_request.callback = interactRequest;
    cb->interact_done.callback = interactDone;
    cb->save_yourself_request.callback = saveYourselfRequest;
    cb->save_yourself_phase2_request.callback = saveYourselfPhase2Request;
    cb->save_yourself_done.callback = saveYourselfDone;
    cb->close_connection.callback = closeConnection;
    cb->set_properties.callback = setProperties;
    cb->delete_properties.callback = deleteProperties;
    cb->get_properties.callback = getProperties;
    return 1;
}
} // namespace

FakeSessionManager::FakeSessionManager(QObject *parent) : QObject(parent)
{
    s_manager = this;
}

FakeSessionManager::~FakeSessionManager()
{
    if (m_listenObjects)
        IceFreeListenObjs(m_listenCount, reinterpret_cast<IceListenObj *>(m_listenObjects));
    s_manager = nullptr;
}

bool FakeSessionManager::listen()
{
    IceSetIOErrorHandler(ignoreIoError);
    IceSetErrorHandler(ignoreIceError);
    SmsSetErrorHandler(ignoreSmsError);
    char error[256] = {};
    // The library is set up once per process, so later instances skip it. After a failure the flag
    // stays false and the next call tries again.
    static bool initialised = false;
    if (!initialised
        && !SmsInitialize("tovalin-test", "1.0", newClient, nullptr, acceptAnyHost, sizeof error, error)) {
        m_error = QString::fromLocal8Bit(error);
        return false;
    }
    initialised = true;
    IceListenObj *objects = nullptr;
    if (!IceListenForConnections(&m_listenCount, &objects, sizeof error, error)) {
        m_error = QString::fromLocal8Bit(error);
        return false;
    }
    // Kept for acceptOn() and for the destructor, which frees it; void ** keeps the ICE types out
    // of the header.
    m_listenObjects = reinterpret_cast<void **>(objects);
    for (int i = 0; i < m_listenCount; ++i) {
        IceSetHostBasedAuthProc(objects[i], acceptAnyHost);
        auto *notifier = new QSocketNotifier(IceGetListenConnectionNumber(objects[i]),
                                             QSocketNotifier::Read, this);
        connect(notifier, &QSocketNotifier::activated, this, [this, i] { acceptOn(i); });
    }
    // One string naming all the sockets, separated by commas, which the caller must free.
    char *ids = IceComposeNetworkIdList(m_listenCount, objects);
    m_address = QString::fromLocal8Bit(ids);
    free(ids);
    return true;
}

void FakeSessionManager::acceptOn(int index)
{
    IceAcceptStatus status;
    // The connection is still being negotiated at this point; the messages handled in watch()
    // complete it.
    IceConn conn = IceAcceptConnection(reinterpret_cast<IceListenObj *>(m_listenObjects)[index], &status);
    if (conn)
        watch(conn);
}

void FakeSessionManager::watch(void *iceConnection)
{
    auto conn = static_cast<IceConn>(iceConnection);
    auto *notifier = new QSocketNotifier(IceConnectionNumber(conn), QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, [this, notifier, conn] {
        const IceProcessMessagesStatus status = IceProcessMessages(conn, nullptr, nullptr);
        if (status == IceProcessMessagesSuccess)
            return;
        // We are inside the notifier's own signal, so it can only be deleted later. It is disabled
        // now so that it cannot fire again on a closed socket.
        notifier->setEnabled(false);
        notifier->deleteLater();
        // On the remaining status the connection is already closed, as after closeConnection(),
        // and conn must not be touched.
        if (status == IceProcessMessagesIOError) {
            // The client went away without saying so.
            if (m_client && SmsGetIceConnection(static_cast<SmsConn>(m_client)) == conn) {
                SmsCleanUp(static_cast<SmsConn>(m_client));
                m_client = nullptr;
            }
            IceSetShutdownNegotiation(conn, False);
            IceCloseConnection(conn);
        }
    });
}

void FakeSessionManager::onRegistered(void *client)
{
    m_client = client;
}

void FakeSessionManager::saveYourself()
{
    // Reset before the request so that an earlier answer is not taken for this one. With no client
    // it stays false.
    m_saveDone = false;
    if (m_client)
        SmsSaveYourself(static_cast<SmsConn>(m_client), SmSaveBoth, True, SmInteractStyleNone, False);
}

void FakeSessionManager::die()
{
    // m_client stays set until the client closes its connection or the socket fails.
    if (m_client)
        SmsDie(static_cast<SmsConn>(m_client));
}

void FakeSessionManager::onSaveDone(bool success)
{
    // A failed save counts as done too; the outcome is kept separately.
    m_saveDone = true;
    m_saveSucceeded = success;
}

void FakeSessionManager::onClosed()
{
    m_client = nullptr;
}
