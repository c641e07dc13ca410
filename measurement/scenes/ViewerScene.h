#pragma once

#include "database/FileImport.h"
#include "measurement/scenes/MeterScene.h"

#include <memory>

/// Shows a data file with the panels of a live measurement: it imports the file into the working database, and the
/// panel reads it from there. A long file takes many frames, so the scene shows its header at once, and the panel once
/// the rows are in.
class ViewerScene : public MeterScene {
public:
    /// Begins an offline transaction, and the import. Null when a transaction is open already.
    static ViewerScene* create(btframework::BTData* data, int originCode);
    /// Shows again what was imported, or goes on importing it.
    static ViewerScene* create(btframework::BTContext* context);
    explicit ViewerScene(const std::string& modelName) : MeterScene(modelName) {}

    /// Makes the panel anew.
    void redrawContents() { drawContents(true); }

private:
    /// Reading the data set's head and count again, as the file may have changed since it was listed; then emptying
    /// the working database, then importing the file: the work that a scene made anew takes over. What is shown is
    /// what the file that was read says of itself, so a file that changes while it is imported is opened again from
    /// its start, head and count too, once.
    struct Opening {
        explicit Opening(btframework::BTData* data) : data(data) {}
        /// The data set's reading, a few lines at a time. False once it is done.
        bool read();
        /// Whether the data set now says what the header shows.
        bool readAsShown() const { return data->kind == shownKind && data->getSerialNo() == shownSerial; }
        /// False once the file is imported, or once it is to be read again.
        bool step(Datasource& datasource);

        engine::Ptr<btframework::BTData> data;
        std::string shownKind;
        std::string shownSerial;
        /// Made once the data set has been read, from what it says then.
        std::unique_ptr<FileImport> import;
        Datasource::Clearing clearing;
        bool cleared = false;
        bool readAgain = false;
    };

    static ViewerScene* create(btframework::BTContext* context, std::shared_ptr<Opening> opening);
    bool init(btframework::BTData* data, int originCode);
    bool init(std::shared_ptr<Opening> opening);
    void build();
    void goOnOpening();
    void showRead();
    void showOpened();
    bool isOpening() const { return _opening != nullptr; }
    engine::Node* createPanel(engine::Size size, bool controlDevice) override;
    void rebuild() override;
    void onBack() override;

    std::shared_ptr<Opening> _opening;
    bool _showsPlaceholder = false;
};

using Scene5810Sub = ViewerScene;
using Scene5812Sub = ViewerScene;
