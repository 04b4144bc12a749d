#pragma once
#include <QDialog>

namespace canteen {

class App;

// The about box: the program's name and version.
class Tpropos : public QDialog {
    Q_OBJECT
public:
    explicit Tpropos(App& app);
};

}  // namespace canteen
