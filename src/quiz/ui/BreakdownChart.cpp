/*
 * Shows an attempt's accuracy as two bar charts, by type and by chapter, stacked under their
 * headings. The constructor builds every widget once. Each showBreakdown call then replaces the
 * bars and decides which parts are visible, so one widget can show one attempt after another.
 */
#include "quiz/ui/BreakdownChart.h"

#include <QLabel>
#include <QVBoxLayout>

#include "platform/ui/Charts.h"
#include "platform/ui/Theme.h"

using namespace Qt::StringLiterals;

namespace zr {

namespace {

// The object name is what the style sheet set in the constructor selects by, and the parent owns
// the label.
QLabel* heading(const QString& name, const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setWordWrap(true);
    return label;
}

QList<ChartBar> chartBars(const QList<BreakdownBar>& bars, const ChartColours& colours) {
    QList<ChartBar> shown;
    for (const BreakdownBar& bar : bars) {
        // Colour is the only mark of a weakest bar, and several bars may carry it.
        shown.append({bar.name, bar.percent(), bar.weakest ? colours.danger : colours.accent});
    }
    return shown;
}

}  // namespace

BreakdownChart::BreakdownChart(QWidget* parent)
    : QWidget(parent),
      m_types(chartFactories().bars(this)),
      m_chapters(chartFactories().bars(this)) {
    setObjectName(u"breakdownChart"_s);
    // The rate of the result's figures, which the weak-spot view does not use: it counts
    // answered questions only, so the two say which they count.
    m_typeHeading =
        heading(u"breakdownTypes"_s, u"按题型的正确率（按分值计，未作答的题计为答错）"_s, this);
    m_chapterHeading =
        heading(u"breakdownChapters"_s, u"按章节的正确率（按分值计，未作答的题计为答错）"_s, this);
    m_empty = heading(u"breakdownEmpty"_s, u"本次没有可以统计的答题记录,无法按题型和章节分析...."_s,
                      this);
    m_types->widget()->setObjectName(u"breakdownTypeBars"_s);
    m_chapters->widget()->setObjectName(u"breakdownChapterBars"_s);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addWidget(m_typeHeading);
    layout->addWidget(m_types->widget());
    layout->addSpacing(6);
    layout->addWidget(m_chapterHeading);
    layout->addWidget(m_chapters->widget());
    layout->addWidget(m_empty);
    // Names only the two chart headings, so the sentence for an empty attempt keeps the ordinary
    // label look.
    setStyleSheet(
        themed(u"QLabel#breakdownTypes, QLabel#breakdownChapters {"
               u" color: @inkSoft; font-weight: bold; }"_s));
    // Hidden until showBreakdown finds that there are no type bars.
    m_empty->hide();
}

void BreakdownChart::showBreakdown(const AttemptBreakdown& breakdown) {
    m_bars = breakdown.byType + breakdown.byChapter;
    // Fetched on each call, so the bars take the theme's colours as they are at that moment.
    const ChartColours colours = themeChartColours();
    m_typeBars = chartBars(breakdown.byType, colours);
    m_chapterBars = chartBars(breakdown.byChapter, colours);
    m_types->setBars(m_typeBars, colours);
    m_chapters->setBars(m_chapterBars, colours);
    // The type bars alone decide between the charts and the sentence, while the chapter part
    // follows its own list. Each heading is switched together with its chart, so neither stands
    // alone.
    const bool any = !m_typeBars.isEmpty();
    const bool chapters = !m_chapterBars.isEmpty();
    m_empty->setVisible(!any);
    m_typeHeading->setVisible(any);
    m_types->widget()->setVisible(any);
    m_chapterHeading->setVisible(chapters);
    m_chapters->widget()->setVisible(chapters);
}

}  // namespace zr
