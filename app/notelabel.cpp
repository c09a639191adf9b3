/*
 * Chooses which form of a text to show for the label's present width, and chooses again whenever
 * the forms, the line mode, the size or the font change. All these paths end in showFitting(),
 * which sets the wrapping, the text and the tooltip together.
 */
#include "notelabel.h"

#include <QEvent>
#include <QFontMetrics>

NoteLabel::NoteLabel(const char *name, QWidget *parent)
    : QLabel(parent)
{
    setObjectName(QLatin1String(name));
    setWordWrap(true);
    setTextFormat(Qt::PlainText);
    setMargin(6);
    hide();
}

void NoteLabel::setForms(const QStringList &newForms, int newLines)
{
    forms = newForms;
    // Empty forms are dropped, so setNote() with an empty text hides the label.
    forms.removeAll(QString());
    lines = newLines;
    showFitting();
    setVisible(!forms.isEmpty());
}

void NoteLabel::setNote(const QString &text)
{
    setForms({ text });
}

void NoteLabel::setOneLine(bool newOneLine)
{
    if (newOneLine == oneLine)
        return;
    oneLine = newOneLine;
    showFitting();
}

QSize NoteLabel::minimumSizeHint() const
{
    const QSize hint = QLabel::minimumSizeHint();
    // A width of 0 lets the window shrink below the length of the unwrapped line.
    return oneLine ? QSize(0, hint.height()) : hint;
}

void NoteLabel::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    showFitting();
}

void NoteLabel::changeEvent(QEvent *event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        showFitting();
}

int NoteLabel::textWidth() const
{
    // The label's margin lies inside the contents rectangle, on both sides.
    return contentsRect().width() - 2 * margin();
}

bool NoteLabel::fits(const QString &text, int width) const
{
    const QFontMetrics metrics = fontMetrics();
    if (oneLine)
        return metrics.horizontalAdvance(text) <= width;
    // The height is left open so that the wrapped text can be measured in full against the lines
    // allowed.
    return metrics.boundingRect(QRect(0, 0, width, QWIDGETSIZE_MAX), Qt::TextWordWrap, text)
               .height()
        <= lines * metrics.lineSpacing();
}

// The forms name fewer and fewer items: the first that fits is found by
// halves. A label not laid out yet shows the whole text.
void NoteLabel::showFitting()
{
    const int width = textWidth();
    QStringList candidates = forms;
    if (oneLine) {
        // Line breaks would still split the text with wrapping off; only the copies change, and
        // `forms` keeps them for the tooltip.
        for (QString &form : candidates)
            form.replace(QLatin1Char('\n'), QLatin1Char(' '));
    }
    const QString whole = candidates.value(0);
    QString shown = whole;
    if (!candidates.isEmpty()) {
        if (width > 0 && !fits(shown, width)) {
            // Form 0 has just failed, so the search starts at 1. With five forms of which 3 and 4
            // fit, the middle 3 lowers `high` to 3, the middle 2 raises `low` to 3, and form 3 is
            // shown.
            qsizetype low = 1;
            qsizetype high = candidates.size();
            while (low < high) {
                const qsizetype middle = (low + high) / 2;
                if (fits(candidates.at(middle), width))
                    high = middle;
                else
                    low = middle + 1;
            }
            // Where none fits, `low` ends past the last index and the last form, the shortest, is
            // taken.
            shown = candidates.value(low, candidates.last());
            if (oneLine && !fits(shown, width))
                shown = fontMetrics().elidedText(shown, Qt::ElideRight, width);
        }
    }
    if (wordWrap() == oneLine)
        setWordWrap(!oneLine);
    // Setting only what differs spares needless layout work, as this also runs on each resize.
    if (text() != shown)
        setText(shown);
    // Compared after the line breaks were replaced, so a text shown whole on one line gets no
    // tooltip.
    const QString tip = shown == whole ? QString() : forms.value(0);
    if (toolTip() != tip)
        setToolTip(tip);
}
