import QtQuick
import QtQuick.Window

// A plain window that lists the root context properties it can see.
Window {
    id: root
    width: 480
    height: 640
    visible: true
    title: "Mirvok"

    function seen() {
        var present = []
        if (typeof uiScaleFilePath !== "undefined") present.push("uiScaleFilePath")
        if (typeof singleInstance !== "undefined") present.push("singleInstance")
        if (typeof isExperimental !== "undefined") present.push("isExperimental")
        if (typeof fleetSelectionEnabled !== "undefined") present.push("fleetSelectionEnabled")
        if (typeof signals !== "undefined") present.push("signals")
        if (typeof production !== "undefined") present.push("production")
        if (typeof featureFlagsRootContextProperty !== "undefined") present.push("featureFlagsRootContextProperty")
        if (typeof quenletChannelModule !== "undefined") present.push("quenletChannelModule")
        if (typeof onboardingModule !== "undefined") present.push("onboardingModule")
        if (typeof localAppSettings !== "undefined") present.push("localAppSettings")
        if (typeof localAccountSettings !== "undefined") present.push("localAccountSettings")
        if (typeof globalUtils !== "undefined") present.push("globalUtils")
        if (typeof skipOnboardingContextProperty !== "undefined") present.push("skipOnboardingContextProperty")
        if (typeof localAccountSensitiveSettings !== "undefined") present.push("localAccountSensitiveSettings")
        if (typeof userProfile !== "undefined") present.push("userProfile")
        if (typeof appSettings !== "undefined") present.push("appSettings")
        if (typeof mainModule !== "undefined") present.push("mainModule")
        return present
    }

    property var present: seen()

    // Printed once the event loop runs, so the lines follow the start-up log.
    Timer {
        interval: 0
        running: true
        onTriggered: {
            for (var i = 0; i < root.present.length; ++i)
                console.info("context property: " + root.present[i])
            if (typeof skipOnboardingContextProperty !== "undefined")
                console.info("skipOnboardingContextProperty: " + skipOnboardingContextProperty)
            console.info("context properties seen: " + root.present.length)
        }
    }

    Connections {
        target: typeof singleInstance !== "undefined" ? singleInstance : null
        function onEventReceived(text) { console.info("single instance event: " + text) }
    }

    ListView {
        anchors.fill: parent
        anchors.margins: 12
        model: root.present
        delegate: Text { text: modelData; font.pixelSize: 16 }
    }
}
