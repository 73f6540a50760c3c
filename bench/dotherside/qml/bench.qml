import QtQml

QtObject {
    property Connections runner: Connections {
        target: driver
        function onRunBridge(n) {
            var sum = 0
            for (var i = 0; i < n; ++i)
                sum += bridgeTarget.add(i, 1)
            driver.done(sum)
        }
        function onRunRouted(n) {
            var sum = 0
            for (var i = 0; i < n; ++i)
                sum += routedTarget.add(i, 1)
            driver.done(sum)
        }
        function onRunMoc(n) {
            var sum = 0
            for (var i = 0; i < n; ++i)
                sum += mocTarget.add(i, 1)
            driver.done(sum)
        }
    }
}
