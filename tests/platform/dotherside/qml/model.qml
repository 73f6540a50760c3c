import QtQuick

Item {
    Repeater {
        id: rows
        model: testModel
        delegate: Item {
            required property string name
            required property int value
        }
    }

    Connections {
        target: probe
        function onDump() {
            var parts = []
            for (var i = 0; i < rows.count; ++i) {
                var item = rows.itemAt(i)
                parts.push(item.name + "=" + item.value)
            }
            probe.report("dump", rows.count + ":" + parts.join(","))
        }
    }
}
