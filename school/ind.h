#pragma once
// Morendil's main window: the title bar, the clock and school year, the official
// header with the pupil counts, and the side menu. Locked (menu collapsed, header
// hidden) until the login gives the right password.
#include <QHash>
#include <QWidget>
#include <functional>

#include "core/pupil_counts.h"
#include "core/school_year.h"
#include "ui/main_window.h"

class QLabel;
class QTimer;

namespace ui {
class LinkLabel;
class MenuGroup;
}  // namespace ui

namespace school {

class App;

class Tindex : public ui::MainWindowBase {
    Q_OBJECT
public:
    explicit Tindex(App& app);

    // One period of the timer: the clock only.
    void refreshClock();
    // Expands the menu and shows the official header; there is no way back.
    void unlock();
    bool locked() const { return locked_; }
    // Sets the school line to the school's name ("ابتدائية : " and the name), or
    // blanks it when the name is empty.
    void setSchoolLine(const QString& schoolName);
    // Re-reads the header's ECOLE.DB fields (after the settings were saved).
    void refreshSchool();

    const SchoolYear& schoolYear() const { return schoolYear_; }
    const PupilCounts& counts() const { return counts_; }
    ui::LinkLabel* menuLink(const QString& caption) const { return links_.value(caption); }
    // Makes a menu link open `open`; links without an action stay disabled.
    void setMenuAction(const QString& caption, std::function<void()> open);

protected:
    void login() override;

private:
    QWidget* buildTopBand();
    QWidget* buildHeader();
    void buildMenu(QWidget* side);

    App& app_;
    QTimer* timer_;
    SchoolYear schoolYear_;
    PupilCounts counts_;
    bool locked_ = true;
    QLabel* time_ = nullptr;
    QLabel* day_ = nullptr;
    QLabel* month_ = nullptr;
    QLabel* year_ = nullptr;
    QLabel* schoolYearLabel_ = nullptr;
    QLabel* schoolLine_ = nullptr;
    QLabel* greeting_ = nullptr;
    QWidget* header_ = nullptr;
    QHash<QString, QLabel*> bound_;  // ECOLE.DB field -> header label
    QList<ui::MenuGroup*> groups_;
    QHash<QString, ui::LinkLabel*> links_;
};

}  // namespace school
