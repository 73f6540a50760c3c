import QtQml

// What QML sees of the main window after login, one console line each, all starting with
// "main window": the main module, every section row in order, the active section and the
// section the profile remembers.
QtObject {
    id: probe

    property QtObject rows: Instantiator {
        model: mainModule.sectionsModel
        delegate: QtObject {
            readonly property string line: model.id + " type=" + model.sectionType
                                            + " enabled=" + model.enabled
                                            + " active=" + model.active
        }
    }

    Component.onCompleted: {
        console.info("main window module: " + String(mainModule))
        for (var i = 0; i < rows.count; ++i)
            console.info("main window section: " + rows.objectAt(i).line)
        console.info("main window active section: " + mainModule.activeSection.id)
        console.info("main window remembered section: " + localAccountSensitiveSettings.activeSection)
    }
}
