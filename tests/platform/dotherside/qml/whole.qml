import QtQml

QtObject {
    Component.onCompleted: {
        whole.take(9007199254740992, -2147483649, "before\u0000after")
        whole.report("wideBack", "" + whole.wideBack())
        whole.report("big", "" + whole.big)
    }
}
