#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QHorizontalStackedBarSeries>
#include <QValueAxis>

#include "platform/charts/ChartParts.h"

using namespace Qt::StringLiterals;

namespace zr {

namespace {

constexpr int kBarHeight = 22;

class BarChartImpl : public QChartView, public BarChart {
public:
    explicit BarChartImpl(QWidget* parent) : QChartView(new QChart, parent) {
        chart()->legend()->hide();
        chart()->setBackgroundVisible(false);
        chart()->setMargins(QMargins(0, 0, 0, 0));
        setRenderHint(QPainter::Antialiasing);
        setStyleSheet(u"background: transparent"_s);
    }

    QWidget* widget() override { return this; }

    void setBars(const QList<ChartBar>& bars, const ChartColours& theme) override {
        QChart* chart = this->chart();
        chart->removeAllSeries();
        for (QAbstractAxis* axis : chart->axes()) {
            chart->removeAxis(axis);
            delete axis;
        }
        if (bars.isEmpty()) {
            return;
        }
        // Stacked sets: each category has its rate in the set of its colour and the rest to
        // 100 % in the track, so a bar of 0 % is a bare track rather than nothing.
        QList<QColor> barColours;
        for (const ChartBar& bar : bars) {
            if (!barColours.contains(bar.colour)) {
                barColours.append(bar.colour);
            }
        }
        QList<QBarSet*> sets;
        for (const QColor& colour : std::as_const(barColours)) {
            auto* set = new QBarSet(u"正确率"_s);
            set->setColor(colour);
            set->setBorderColor(colour);
            sets.append(set);
        }
        auto* track = new QBarSet(u"其余"_s);
        track->setColor(theme.line);
        track->setBorderColor(theme.lineStrong);
        QStringList names;
        // Listed bottom to top: the first bar comes last so it shows at the top.
        for (auto it = bars.crbegin(); it != bars.crend(); ++it) {
            names << u"%1 %2%"_s.arg(it->name).arg(qRound(it->percent));
            for (qsizetype i = 0; i < sets.size(); ++i) {
                *sets[i] << (barColours[i] == it->colour ? it->percent : 0);
            }
            *track << 100 - it->percent;
        }
        auto* series = new QHorizontalStackedBarSeries;
        for (QBarSet* set : std::as_const(sets)) {
            series->append(set);
        }
        series->append(track);
        series->setBarWidth(0.7);
        chart->addSeries(series);
        auto* categories = new QBarCategoryAxis;
        categories->append(names);
        categories->setLabelsColor(theme.ink);
        // The names carry the rates; an elided one says nothing.
        categories->setTruncateLabels(false);
        auto* values = new QValueAxis;
        values->setRange(0, 100);
        values->setLabelFormat(u"%d%%"_s);
        values->setTickCount(6);
        values->setLabelsColor(theme.inkSoft);
        chart->addAxis(categories, Qt::AlignLeft);
        chart->addAxis(values, Qt::AlignBottom);
        series->attachAxis(categories);
        series->attachAxis(values);
        setMinimumHeight(int(bars.size()) * kBarHeight + 48);
    }
};

}  // namespace

BarChart* makeBarChart(QWidget* parent) {
    return new BarChartImpl(parent);
}

}  // namespace zr
