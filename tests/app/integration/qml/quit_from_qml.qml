import QtQml

SendRoad {
    quit: "qt"
}
