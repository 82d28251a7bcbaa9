#pragma once
// The quick-search box of the main window: Enter opens the address sheet in search mode with
// the box's text, and choosing an item puts the keyboard in the box.

#include "TesComboBox.h"

class CKeyComboBox : public CTesComboBox {
    Q_OBJECT
public:
    // What the box asks of the document; the main frame hands it over once it has one.
    class Document {
    public:
        virtual ~Document() = default;
        virtual void OnAdresseSuchen(const QString& text) = 0;
    };

    explicit CKeyComboBox(QWidget* parent = nullptr);

    void SetDocument(Document* pDoc) { m_pDoc = pDoc; }
    Document* GetDocument() const { return m_pDoc; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The search starts, then the key has its usual effect.
    void PreTranslateKey(const QKeyEvent* event);

    Document* m_pDoc = nullptr;
};
