import QtQuick
import Tovalin.Core as Core

// The interval of the new-post check: one choice per interval.
ChoicePage {
    id: page
    required property Core.IntervalDataSettingView view
    choices: page.view.ac
    onChosen: (id) => page.view.choose(id)
}
