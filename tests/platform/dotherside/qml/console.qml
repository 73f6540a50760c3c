import QtQml

QtObject {
    Component.onCompleted: {
        console.log("hello from qml")
        console.warn("careful")
    }
}
