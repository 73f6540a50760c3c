import QtQml

SendRoad {
    quit: ""
}
