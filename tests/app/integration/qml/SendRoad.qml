import QtQml

// What a new user does before quitting: creates a profile, opens a one-to-one chat and sends a
// text in it. Each step waits for the client to be ready for it; each says on the console how it
// went, as "exit road ...". Once the text is sent the client is quit as `quit` says: "qt"
// (Qt.quit()), "signOut" (the main module's sign-out-and-quit), or "" (the test stops it).
QtObject {
    id: road

    property string quit: ""
    readonly property string peer: "0x04" + "5e".repeat(64)
    property int step: 0

    property Timer tick: Timer {
        interval: 20
        repeat: true
        running: true
        onTriggered: road.next()
    }

    function next() {
        if (step === 0 && typeof onboardingModule !== "undefined") {
            step = 1
            const error = onboardingModule.finishOnboardingFlow(1, JSON.stringify({
                password: "Secret-1", seedphrase: "", quenletPin: "", keyUid: "",
                enableBiometrics: false, backupImportFileUrl: "", thirdpartyServicesEnabled: false
            }))
            console.info("exit road created [" + error + "]")
        } else if (step === 1 && typeof mainModule !== "undefined" && mainModule.mainLoaded
                   && mainModule.sectionsLoaded) {
            step = 2
            tick.running = false
            mainModule.setActiveSectionBySectionType(1)
            const chats = mainModule.getChatSectionModule()
            chats.createOneToOneChat("", peer, "")
            chats.setActiveItem(peer)
            chats.prepareChatContentModuleForChatId(peer)
            const content = chats.getChatContentModule()
            content.inputAreaModule.sendMessage("the text sent before quitting", "", 1)
            console.info("exit road sent in " + content.chatDetails.id)
            if (quit === "qt")
                Qt.quit()
            else if (quit === "signOut")
                mainModule.signOutAndQuit()
        }
    }
}
