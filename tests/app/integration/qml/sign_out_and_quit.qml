import QtQml

SendRoad {
    quit: "signOut"
}
