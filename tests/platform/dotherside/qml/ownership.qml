import QtQml

QtObject {
    Component.onCompleted: {
        var child = probe.makeChild()
        probe.report("child", child.which())
        child = null
        gc()
        probe.report("gc", "done")
    }
}
