import QtQml

// The root document of the tests' client: no window, one line once it has loaded. The tests
// load their probes beside it.
QtObject {
    Component.onCompleted: console.info("test root document loaded")
}
