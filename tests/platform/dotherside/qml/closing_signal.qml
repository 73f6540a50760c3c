import QtQml

// Closes the target from a handler of its own signal, then tries to use it.
QtObject {
    property Connections handler: Connections {
        target: closing
        function onCloseRequested() {
            closing.close()
            closing.report("after", "close")
        }
    }
}
