#pragma once
// The face picker: a small frameless panel of 105 face buttons that the input toolbar's face
// button opens. A click reads the face's text from "./emotion.ini" (group "config", key the
// face code "001" to "105"), emits it and closes the panel; the panel is reused, never
// destroyed. GUI thread only.

#include "basics/BaseDialogWidget.h"

#include <QString>

class QPushButton;

class ChatFaceDialog : public BaseDialogWidget {
    Q_OBJECT
public:
    static constexpr int kFaceCount = 105;
    static constexpr int kColumns = 10;

    explicit ChatFaceDialog(QWidget* parent = nullptr);

    // Moves the panel so that its lower-left corner is at the global point, and shows it.
    void showAt(const QPoint& point);
    // Reads the face text of the code, emits it (also when empty) and closes the panel.
    void emitEmotion(const QString& code);

    // "001" for face 1 ... "105" for face 105.
    static QString faceCode(int number);
    QPushButton* faceButton(int number) const; // number 1 to 105

signals:
    void signalEmotionClicked(const QString& emotionText);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void setupUi();
};
