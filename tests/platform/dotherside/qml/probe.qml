import QtQml

QtObject {
    property string seen: probe.name
    onSeenChanged: probe.report("seen", seen)

    property Connections bigSignal: Connections {
        target: probe
        function onBig(a0, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12, a13, a14, a15, a16, a17, a18, a19, a20, a21, a22, a23, a24, a25, a26, a27, a28, a29, a30, a31, a32, a33, a34, a35, a36, a37) {
            probe.report("big", a0 + "|" + a1 + "|" + a37)
        }
    }

    Component.onCompleted: {
        probe.report("sum", probe.add(2, 40))
        probe.name = "written"
        probe.report("viewA", viewA.which())
        probe.report("viewB", viewB.which())
        probe.report("itemBase", item.baseName())
        probe.report("itemOwn", item.ownName())
    }
}
