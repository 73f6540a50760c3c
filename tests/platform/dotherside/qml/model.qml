import QtQuick

Item {
    Repeater {
        id: rows
        model: testModel
        delegate: Item {
            required property var model
            required property string name
            required property int value
            function rename(text) { model.name = text }
        }
    }

    Connections {
        target: probe
        function onEdit(row, text) {
            rows.itemAt(row).rename(text)
        }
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
