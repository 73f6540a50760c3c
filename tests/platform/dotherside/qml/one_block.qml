import QtQml

// Two calls in one block, as a popup's handler changes a value and then presses.
QtObject {
    Component.onCompleted: {
        caller.first()
        caller.second()
    }
}
