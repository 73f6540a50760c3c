import QtQml

QtObject {
    Component.onCompleted: {
        typed.report("wideToInt", typed.wideToInt())
        typed.report("realToInt", typed.realToInt())
        typed.report("intToReal", typed.intToReal())
        typed.report("intToBool", typed.intToBool())
        typed.report("intToText", typed.intToText())
        typed.report("unsetInt", typed.unsetInt())
        typed.take(-7, 2.5, true, "héllo")
    }
}
