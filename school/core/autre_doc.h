#pragma once
// The other-documents window: office files of the folder `doc` that the desktop
// opens with the application registered for their type.
#include <QDialog>

namespace school {

class App;

class Tautre_document : public QDialog {
    Q_OBJECT
public:
    explicit Tautre_document(App& app);

    // Caption of each link and the file it opens, in menu order.
    struct Document {
        QString caption;
        QString file;
    };
    static const QList<Document>& documents();

private:
    void openDocument(const QString& file);

    App& app_;
};

}  // namespace school
