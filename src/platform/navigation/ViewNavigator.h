#pragma once

#include "platform/navigation/Transition.h"
#include "platform/navigation/View.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>
#include <functional>

class TabbedViewNavigator;

// A view that names the type of its data (using Data = ...): what the navigator hands it is a
// Data, and the compiler checks that whoever pushes it gives one.
template<class V>
concept ViewWithData = requires { typename V::Data; };

// One tab's stack of views. The QML StackView of the tab mirrors it through the
// viewPushed / viewPopped / viewReplaced notices.
class ViewNavigator : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by the shell")
    Q_PROPERTY(View *activeView READ activeView NOTIFY activeViewChanged FINAL)
    Q_PROPERTY(int length READ length NOTIFY activeViewChanged FINAL)
    Q_PROPERTY(QVariantList viewObjects READ viewValues NOTIFY activeViewChanged FINAL)
    Q_PROPERTY(Transition defaultPushTransition READ defaultPushTransition WRITE setDefaultPushTransition NOTIFY defaultPushTransitionChanged FINAL)
    Q_PROPERTY(Transition defaultPopTransition READ defaultPopTransition WRITE setDefaultPopTransition NOTIFY defaultPopTransitionChanged FINAL)

public:
    using ViewFactory = std::function<View *()>;

    explicit ViewNavigator(QObject *parent = nullptr);
    ~ViewNavigator() override;

    template<class V>
    static ViewFactory factory()
    {
        return [] { return new V(); };
    }

    // The root view, made the first time the navigator is shown.
    void setFirstView(ViewFactory factory, const QVariant &data);
    void ensureFirstView();

    View *pushView(ViewFactory factory, const QVariant &data = QVariant());
    View *pushView(ViewFactory factory, const QVariant &data, const Transition &transition);
    template<class V>
        requires(!ViewWithData<V>)
    V *pushView(const QVariant &data = QVariant())
    {
        return static_cast<V *>(pushView(factory<V>(), data));
    }
    template<class V>
        requires(!ViewWithData<V>)
    V *pushView(const QVariant &data, const Transition &transition)
    {
        return static_cast<V *>(pushView(factory<V>(), data, transition));
    }
    // A view with a data type of its own is pushed with that type only.
    template<class V>
        requires ViewWithData<V>
    V *pushView(const typename V::Data &data)
    {
        return static_cast<V *>(pushView(factory<V>(), QVariant::fromValue(data)));
    }
    template<class V>
        requires ViewWithData<V>
    V *pushView(const typename V::Data &data, const Transition &transition)
    {
        return static_cast<V *>(pushView(factory<V>(), QVariant::fromValue(data), transition));
    }
    Q_INVOKABLE void popView();
    void popView(const Transition &transition);
    View *replaceView(ViewFactory factory, const QVariant &data, const Transition &transition);
    View *replaceView(ViewFactory factory, const QVariant &data);
    // Pops every view above the root at once, without a transition.
    void popToFirstView();
    // Ends every view, the root too; the root is made afresh the next time the navigator is
    // shown (not at once, even when shown now).
    void clearViews();

    View *activeView() const { return m_stack.isEmpty() ? nullptr : m_stack.last(); }
    int length() const { return int(m_stack.size()); }
    QList<View *> views() const { return m_stack; }
    QList<QObject *> viewObjects() const { return {m_stack.cbegin(), m_stack.cend()}; }
    QVariantList viewValues() const { return tovObjectValues(m_stack); }

    Transition defaultPushTransition() const { return m_defaultPush; }
    void setDefaultPushTransition(const Transition &t);
    Transition defaultPopTransition() const { return m_defaultPop; }
    void setDefaultPopTransition(const Transition &t);

    // The tabs this navigator is one of, if any: views switch tabs through it.
    TabbedViewNavigator *tabs() const;

    // Whether this navigator is the one on screen (its tab is selected).
    bool isShown() const { return m_shown; }
    void setShown(bool shown);

Q_SIGNALS:
    void activeViewChanged();
    void defaultPushTransitionChanged();
    void defaultPopTransitionChanged();
    void viewPushed(View *view, const Transition &transition);
    void viewPopped(View *revealed, const Transition &transition);
    void viewReplaced(View *view, const Transition &transition);
    void viewsCleared();
    void shown();

private:
    friend class TabbedViewNavigator;

    View *makeView(ViewFactory factory, const QVariant &data);
    void retire(View *view, const Transition &transition);

    QList<View *> m_stack;
    Transition m_defaultPush = Transition::slide(Transition::Left, 300);
    Transition m_defaultPop = Transition::slide(Transition::Right, 300);
    ViewFactory m_firstFactory;
    QVariant m_firstData;
    bool m_shown = false;
    QPointer<TabbedViewNavigator> m_tabs;
};
