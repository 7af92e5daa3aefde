/*
 * Shows the learning curve in a real window and measures what is drawn. Shown makes and exposes a
 * curve with given points; the tests then compare label positions, pixels and ribbon edges with
 * the chart's own mapping from values to positions. The module test must stay the first slot,
 * because it needs a process in which the chart module is not loaded yet.
 */
#include <QAreaSeries>
#include <QChart>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QGraphicsView>
#include <QLineSeries>
#include <QTemporaryDir>
#include <QTest>
#include <QValueAxis>

#include "platform/ui/Theme.h"
#include "records/ui/LearningCurve.h"
#include "storage/Errors.h"

using namespace Qt::StringLiterals;

namespace {

// Attempts 1..n with rates that go up and down, so the line crosses the whole plot.
QList<QPointF> attempts(int n) {
    // Rates stay within 0 to 100 because of the remainder by 101: attempts 1 to 4 give 37, 74, 10
    // and 47.
    QList<QPointF> points;
    for (int x = 1; x <= n; ++x) {
        points.append(QPointF(x, (x * 37) % 101));
    }
    return points;
}

// A number under the plot and the middle of its text in scene coordinates.
struct Label {
    int value;
    double centreX;
};

// The numbers the chart writes under its plot, where they stand on the screen.
QList<Label> attemptLabels(zr::LearningCurve& curve) {
    QList<Label> labels;
    const QRectF plot = curve.chart()->plotArea();
    for (QGraphicsItem* item : curve.chart()->scene()->items()) {
        // The cast gives null for items of other kinds, so lines and shapes are passed over.
        auto* text = qgraphicsitem_cast<QGraphicsTextItem*>(item);
        if (text == nullptr || !text->isVisible()) {
            continue;
        }
        const QRectF box = text->mapToScene(text->boundingRect()).boundingRect();
        bool number = false;
        const int value = text->toPlainText().toInt(&number);
        // Both conditions are needed: the position leaves out the rate numbers beside the plot,
        // and the conversion leaves out any text that is no number. One pixel of overlap with the
        // plot's edge is allowed.
        if (number && box.top() >= plot.bottom() - 1) {
            labels.append({value, box.center().x()});
        }
    }
    return labels;
}

// Null when the chart has no axis in that direction or it is not a value axis.
QValueAxis* axis(zr::LearningCurve& curve, Qt::Orientation orientation) {
    return qobject_cast<QValueAxis*>(curve.chart()->axes(orientation).value(0));
}

// Size and points are set before showing, and pending events are handled last, so the layout is
// settled before anything is measured. Without exposure the positions would mean nothing, so the
// whole run is ended.
struct Shown {
    zr::LearningCurve curve{nullptr};
    explicit Shown(const QList<QPointF>& points) {
        curve.resize(800, 500);
        curve.setPoints(points);
        curve.show();
        if (!QTest::qWaitForWindowExposed(&curve)) {
            qFatal("the curve was not shown");
        }
        QCoreApplication::processEvents();
    }
};

}  // namespace

class LearningCurveTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs before any curve was made: once loaded, the module stays.
    void missingChartModuleIsAFileErrorNamingIt() {
        const QByteArray appDir = qgetenv("ZR_APP_DIR");
        QTemporaryDir empty;
        qputenv("ZR_APP_DIR", QFile::encodeName(empty.path()));
        QString message;
        try {
            // Constructing the curve is enough to need the module; nothing has to be shown.
            zr::LearningCurve curve{nullptr};
        } catch (const zr::FileError& error) {
            message = error.message();
        }
        // Put back before the check, since a failing QVERIFY leaves the function at once and the
        // later tests would look for the module in the empty folder.
        qputenv("ZR_APP_DIR", appDir);
        QVERIFY2(message.contains(empty.path() + u"/lib/zr_charts"_s), qPrintable(message));
    }

    void attemptAxisLabelsStandOnWholeAttempts_data() {
        QTest::addColumn<int>("n");
        // 11 is the most labels allowed, so 12 is the first count that cannot name every attempt.
        for (int n : {1, 2, 3, 11, 12, 15, 37, 100, 1000}) {
            QTest::addRow("%d attempts", n) << n;
        }
    }
    void attemptAxisLabelsStandOnWholeAttempts() {
        QFETCH(int, n);
        Shown shown(attempts(n));
        const QList<Label> labels = attemptLabels(shown.curve);

        // Attempt 1 is always named, and some later ones, but never so many they crowd.
        QVERIFY2(std::any_of(labels.begin(), labels.end(), [](auto l) { return l.value == 1; }),
                 "attempt 1 has no label");
        QVERIFY(labels.size() <= 11);
        if (n > 1) {
            QVERIFY(labels.size() >= 2);
        }
        for (const Label& label : labels) {
            QVERIFY2(label.value >= 1 && label.value <= n,
                     qPrintable(QString::number(label.value)));
            // Each label sits under its own attempt's point, not between two attempts.
            const double pointX =
                shown.curve.chart()
                    ->mapToPosition(QPointF(label.value, 50), shown.curve.series())
                    .x();
            // Only x is compared, so the 50 in the mapped point is arbitrary. The 1.5 pixels allow
            // for rounding of the text's position.
            QVERIFY2(std::abs(label.centreX - pointX) <= 1.5,
                     qPrintable(u"label %1 at %2, its point at %3"_s.arg(label.value)
                                    .arg(label.centreX)
                                    .arg(pointX)));
        }
    }

    // A line through one point draws nothing; the lone attempt must still be seen.
    void oneAttemptIsDrawn_data() {
        QTest::addColumn<bool>("depth");
        QTest::newRow("flat") << false;
        QTest::newRow("depth") << true;
    }
    void oneAttemptIsDrawn() {
        QFETCH(bool, depth);
        Shown shown({QPointF(1, 70)});
        shown.curve.setDepth(depth);
        QCoreApplication::processEvents();
        QChart* chart = shown.curve.chart();
        const QPointF at = chart->mapToPosition(QPointF(1, 70), shown.curve.series());
        // Three pixels inside each edge, so the mark is not cut off by the plot's border.
        QVERIFY(chart->plotArea().adjusted(3, 3, -3, -3).contains(at));

        auto* view = shown.curve.findChild<QGraphicsView*>();
        QVERIFY(view != nullptr);
        const QImage image = view->grab().toImage();
        const QPoint centre = view->mapFromScene(at);
        const QColor red = zr::themeColour(zr::ColourRole::Danger);
        int redPixels = 0;
        // Searches 11 by 11 logical pixels around the point; 9 red ones are enough for a small
        // dot.
        for (int y = centre.y() - 5; y <= centre.y() + 5; ++y) {
            for (int x = centre.x() - 5; x <= centre.x() + 5; ++x) {
                // The grabbed image is in device pixels: at a ratio of 2, logical pixel 100 is
                // read at 200.
                const QColor c =
                    image.pixelColor(x * image.devicePixelRatio(), y * image.devicePixelRatio());
                // Adds up the differences of the three channels, so edge pixels slightly blended
                // with the background still count as red.
                if (std::abs(c.red() - red.red()) + std::abs(c.green() - red.green()) +
                        std::abs(c.blue() - red.blue()) <
                    60) {
                    ++redPixels;
                }
            }
        }
        QVERIFY2(redPixels >= 9, qPrintable(QString::number(redPixels)));
    }

    // The depth ribbon is a narrow band behind the line, inside the plot whatever the count.
    void depthRibbonStaysInsideThePlot_data() {
        QTest::addColumn<QList<QPointF>>("points");
        QTest::newRow("two") << QList<QPointF>{{1, 40}, {2, 60}};
        // The ribbon rises above the line, so points at 100 pass only if the vertical axis leaves
        // room above full marks.
        QTest::newRow("two at full marks") << QList<QPointF>{{1, 100}, {2, 100}};
        QTest::newRow("twelve") << attempts(12);
        QTest::newRow("a hundred") << attempts(100);
    }
    void depthRibbonStaysInsideThePlot() {
        QFETCH(QList<QPointF>, points);
        Shown shown(points);
        QVERIFY(shown.curve.hasDepth());
        QAreaSeries* ribbon = nullptr;
        for (QAbstractSeries* series : shown.curve.chart()->series()) {
            // Keeps the first area series found; later ones do not replace it.
            ribbon = ribbon != nullptr ? ribbon : qobject_cast<QAreaSeries*>(series);
        }
        QVERIFY(ribbon != nullptr && ribbon->isVisible());
        QValueAxis* x = axis(shown.curve, Qt::Horizontal);
        QValueAxis* y = axis(shown.curve, Qt::Vertical);
        const QList<QPointF> edges =
            ribbon->upperSeries()->points() + ribbon->lowerSeries()->points();
        // The far edge has one point for each attempt, as the line does.
        QCOMPARE(ribbon->upperSeries()->count(), points.size());
        for (const QPointF& p : edges) {
            QVERIFY2(
                p.x() >= x->min() && p.x() <= x->max() && p.y() >= y->min() && p.y() <= y->max(),
                qPrintable(u"(%1, %2)"_s.arg(p.x()).arg(p.y())));
        }
        // Narrow: the far edge lies a few pixels off the line, not a share of an attempt.
        const QPointF near = ribbon->lowerSeries()->at(0);
        // The lower series is the edge at the line and the upper one the edge set back from it.
        // Their first points belong to the same attempt, so the difference is the depth itself.
        const QPointF far = ribbon->upperSeries()->at(0);
        const QPointF offset = shown.curve.chart()->mapToPosition(far, ribbon) -
                               shown.curve.chart()->mapToPosition(near, ribbon);
        const double width = shown.curve.chart()->plotArea().width();
        // The limit is a share of the plot, not of the distance between attempts: on a plot 700
        // pixels wide the offset may be 21 pixels, with two attempts or a hundred.
        QVERIFY2(offset.x() > 0 && offset.x() <= 0.03 * width,
                 qPrintable(u"%1 of %2 pixels"_s.arg(offset.x()).arg(width)));
        // Screen y grows downwards, so a negative offset means the far edge lies higher.
        QVERIFY(offset.y() < 0);
    }
};

// Widgets need a QApplication, which this macro creates and the guiless one does not.
QTEST_MAIN(LearningCurveTest)
#include "LearningCurveTest.moc"
