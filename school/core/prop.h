#pragma once
#include <QDialog>

namespace school {

class App;

// The About box: the program's name and version, and who made it.
class Tpropos : public QDialog {
    Q_OBJECT
public:
    explicit Tpropos(App& app);
};

}  // namespace school
