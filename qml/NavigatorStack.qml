pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Tovalin.Core as Core

// Mirrors one navigator: each view it pushes, pops or replaces becomes the page named as the
// view's class, moved in with the navigator's transition; a cleared navigator empties it.
StackView {
    id: stack
    required property Core.ViewNavigator navigator
    required property Core.Tovalin app

    // The transition of the operation under way.
    property int kind: Core.Transition.None
    property int direction: Core.Transition.Left
    property int duration: 0
    readonly property bool slides: kind === Core.Transition.Slide
    readonly property bool fades: kind === Core.Transition.CrossFade
    readonly property real enterFromX: !slides ? 0 : direction === Core.Transition.Left ? width
                                                   : direction === Core.Transition.Right ? -width : 0
    readonly property real enterFromY: !slides ? 0 : direction === Core.Transition.Up ? height
                                                   : direction === Core.Transition.Down ? -height : 0

    clip: true

    function use(t: Core.transition): int {
        kind = t.kind
        direction = t.direction
        duration = t.duration
        return kind === Core.Transition.None || duration <= 0 ? StackView.Immediate : StackView.Transition
    }
    function page(view: Core.View): url { return stack.app.pageUrl(view.viewName) }
    // The page on top takes the keyboard's focus (it gives it on to what it keeps focused),
    // so that Tab goes on in the page that shows.
    function focusTop(): void {
        if (stack.visible && stack.currentItem)
            stack.currentItem.forceActiveFocus()
    }

    Connections {
        target: stack.navigator
        function onViewPushed(view: Core.View, transition: Core.transition) {
            const op = stack.use(transition)
            view.setPage(stack.push(stack.page(view), { view: view, title: view.title }, op))
            stack.focusTop()
        }
        function onViewReplaced(view: Core.View, transition: Core.transition) {
            const op = stack.use(transition)
            view.setPage(stack.replace(stack.page(view), { view: view, title: view.title }, op))
            stack.focusTop()
        }
        function onViewPopped(revealed: Core.View, transition: Core.transition) {
            const op = stack.use(transition)
            stack.pop(op)
            stack.focusTop()
        }
        function onViewsCleared() {
            stack.clear()
        }
    }

    onVisibleChanged: stack.focusTop()
    Component.onCompleted: {
        const views = stack.navigator.viewObjects
        for (let i = 0; i < views.length; ++i)
            views[i].setPage(stack.push(stack.page(views[i]), { view: views[i], title: views[i].title }, StackView.Immediate))
    }

    // Plain property animations: render-thread animators with a zero duration left an entering
    // page at opacity 0 under the threaded render loop.
    pushEnter: Transition {
        ParallelAnimation {
            NumberAnimation { property: "x"; from: stack.enterFromX; to: 0; duration: stack.slides ? stack.duration : 0; easing.type: Easing.OutCubic }
            NumberAnimation { property: "y"; from: stack.enterFromY; to: 0; duration: stack.slides ? stack.duration : 0; easing.type: Easing.OutCubic }
            NumberAnimation { property: "opacity"; from: stack.fades ? 0 : 1; to: 1; duration: stack.fades ? stack.duration : 0 }
        }
    }
    pushExit: Transition {
        ParallelAnimation {
            NumberAnimation { property: "x"; from: 0; to: -stack.enterFromX; duration: stack.slides ? stack.duration : 0; easing.type: Easing.OutCubic }
            NumberAnimation { property: "y"; from: 0; to: -stack.enterFromY; duration: stack.slides ? stack.duration : 0; easing.type: Easing.OutCubic }
            NumberAnimation { property: "opacity"; from: 1; to: stack.fades ? 0 : 1; duration: stack.fades ? stack.duration : 0 }
        }
    }
    popEnter: pushEnter
    popExit: pushExit
    replaceEnter: pushEnter
    replaceExit: pushExit
}
