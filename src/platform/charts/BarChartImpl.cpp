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

    void setBars(const QList<ChartBar>& bars, const ChartColours& colours) override {
        QChart* chart = this->chart();
        chart->removeAllSeries();
        for (QAbstractAxis* axis : chart->axes()) {
            chart->removeAxis(axis);
            delete axis;
        }
        if (bars.isEmpty()) {
            return;
        }
        // Two sets stacked: every category has its value in one of them, so the weakest bars
        // take the warning colour and the others the accent.
        auto* plain = new QBarSet(u"正确率"_s);
        auto* weak = new QBarSet(u"最弱"_s);
        plain->setColor(colours.accent);
        weak->setColor(colours.danger);
        QStringList names;
        // Listed bottom to top: the first bar comes last so it shows at the top.
        for (auto it = bars.crbegin(); it != bars.crend(); ++it) {
            names << u"%1 %2%"_s.arg(it->name).arg(qRound(it->percent));
            *plain << (it->weakest ? 0 : it->percent);
            *weak << (it->weakest ? it->percent : 0);
        }
        auto* series = new QHorizontalStackedBarSeries;
        series->append(plain);
        series->append(weak);
        series->setBarWidth(0.7);
        chart->addSeries(series);
        auto* categories = new QBarCategoryAxis;
        categories->append(names);
        categories->setLabelsColor(colours.ink);
        // The names carry the rates; an elided one says nothing.
        categories->setTruncateLabels(false);
        auto* values = new QValueAxis;
        values->setRange(0, 100);
        values->setLabelFormat(u"%d%%"_s);
        values->setTickCount(6);
        values->setLabelsColor(colours.inkSoft);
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
