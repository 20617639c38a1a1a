#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

// An assistive technology's view of the desktop, over the accessibility bus of the session:
// the registry's applications, their trees of elements, and the elements' actions.
class AtSpiClient : public QObject
{
    Q_OBJECT
public:
    struct Ref
    {
        QString service;
        QString path;
        bool isValid() const { return !service.isEmpty() && !path.isEmpty(); }
    };
    struct Node
    {
        Ref ref;
        QString role; // the role's name, as "push button"
        QString name;
        bool showing = false;
        QList<Node> children;
    };

    // Finds the session's accessibility bus (starting it if need be), switches assistive
    // technologies on for the session and listens for events. False with a reason.
    bool connect(QString *error);
    QDBusConnection bus() const { return m_bus; }

    // The applications the registry knows.
    QList<Ref> applications();
    QList<Ref> children(const Ref &ref);
    QString name(const Ref &ref);
    QString roleName(const Ref &ref);
    // The role's number (ATSPI_ROLE_*): what screen readers act on.
    uint role(const Ref &ref);
    static constexpr uint kRoleAlert = 2;
    bool isShowing(const Ref &ref);
    // The element and everything under it that shows.
    Node tree(const Ref &ref, int depth = 0);
    QStringList actions(const Ref &ref);
    bool doAction(const Ref &ref, const QString &action);

    // Every showing node of the tree, flattened.
    static QList<Node> flatten(const Node &root);

    // An element came on screen or went, as the events report it.
    struct Shown
    {
        Ref ref;
        bool showing;
    };
    QList<Shown> shownEvents;

private Q_SLOTS:
    void onStateChanged(const QDBusMessage &message);

private:
    QDBusConnection m_bus{QStringLiteral("none")};
};
