#pragma once
// The pupil counts of the main window's header, read once at start.
#include <QString>

namespace store {
class Store;
}

namespace school {

struct PupilCounts {
    int all = 0;
    int boys = 0;
    int girls = 0;
    int repeaters = 0;
    int repeatingBoys = 0;
    int repeatingGirls = 0;
};

// Counts ELEVE.DB through one cursor, one filter at a time.
PupilCounts countPupils(store::Store& store);

// One group of the counts line as one right-to-left text: the caption, the
// total, and the boys and girls in brackets. The captions keep their own
// left-to-right reading inside it, so their colons stay where they were written.
QString countGroupText(const QString& caption, int total, int boys, int girls);

}  // namespace school
