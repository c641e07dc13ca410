#pragma once

#include "screens/dialogs/TextDialog.h"

class FileSaveView;
using FileSaveViewResult = btframework::DialogResult;

class FileSaveViewDelegate {
public:
    /// True lets the dialog close.
    virtual bool FileSaveViewClosing(const FileSaveView* view, FileSaveViewResult result) = 0;

protected:
    ~FileSaveViewDelegate() = default;
};

/// Asks for the name and the comment of a file to save. The saving is the delegate's.
class FileSaveView : public btframework::FileNameDialog {
public:
    bool init(const std::string& title, const std::string& name, const std::string& initialComment,
              FileSaveViewDelegate* delegate) {
        _delegate = delegate;
        if (!initBoxes(title, name, initialComment))
            return false;
        slideIn();
        return true;
    }

private:
    bool mayClose(FileSaveViewResult result) override {
        readBoxes();
        return !_delegate || _delegate->FileSaveViewClosing(this, result);
    }

    FileSaveViewDelegate* _delegate = nullptr;
};
