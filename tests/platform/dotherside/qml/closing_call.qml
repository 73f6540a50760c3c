import QtQml

// Closes the target with a slot call of its own, then tries to use it.
QtObject {
    Component.onCompleted: {
        closing.close()
        closing.report("after", "close")
    }
}
