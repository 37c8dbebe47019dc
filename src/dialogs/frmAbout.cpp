#include "dialogs/frmAbout.h"

#include "app/WindowLayout.h"
#include "app/Addresses.h"
#include "dialogs/FreeMemory.h"
#include "dialogs/OpenAddress.h"
#include "dialogs/modDialog.h"
#include "i18n/LanguageState.h"
#include "i18n/StringTable.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>

namespace {

constexpr float kTwips = layout::kTwipsPerPixel;

int Pixels(int twips)
{
    return qRound(twips / kTwips);
}

// All texts of the box are in this font; Tahoma's metrics are what the
// layout was made for, and a desktop without it gets its sans-serif face.
QFont BoxFont()
{
    QFont f(QStringLiteral("Tahoma"));
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(8.25);
    return f;
}

QLabel* MakePicture(QWidget* parent, const char* name, const QString& resource, int left, int top)
{
    auto* picture = new QLabel(parent);
    picture->setObjectName(QLatin1String(name));
    const QPixmap pixmap(resource);
    picture->setPixmap(pixmap);
    picture->setGeometry(Pixels(left), Pixels(top), pixmap.width(), pixmap.height());
    return picture;
}

} // namespace

frmAbout::frmAbout(QWidget* parent, MemorySource freeMemory)
    : QDialog(parent), mFreeMemory(freeMemory ? std::move(freeMemory) : MemorySource(memory::FreePhysicalMemory))
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("About..."));
    // A fixed dialog: a close box, no minimise or maximise box.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(Pixels(6180), Pixels(4920));
    setFont(BoxFont());

    // Decoration: the band down the left side, the banner, the corner where
    // they meet, the program icon and the rule above the memory line.
    shpRight = new QWidget(this);
    shpRight->setObjectName(QStringLiteral("shpRight"));
    shpRight->setAutoFillBackground(true);
    {
        QPalette p = shpRight->palette();
        p.setColor(QPalette::Window, QColor(94, 136, 236));
        shpRight->setPalette(p);
    }
    shpRight->setGeometry(0, 0, Pixels(600), Pixels(4920));
    imgTop = MakePicture(this, "imgTop", QStringLiteral(":/about/top.png"), 0, 0);
    imgCorner = MakePicture(this, "imgCorner", QStringLiteral(":/about/corner.png"), 600, 840);
    Image1 = MakePicture(this, "Image1", QStringLiteral(":/about/icon.png"), 1080, 1050);
    imgBottom = MakePicture(this, "imgBottom", QStringLiteral(":/about/bottom.png"), 840, 4050);

    lblTitle = MakeLabel("lblTitle", QStringLiteral("Cuewright"), 1740, 990, 4200, 255);
    QFont bold = BoxFont();
    bold.setBold(true);
    lblTitle->setFont(bold);
    lblVersion = MakeLabel("lblVersion", QString(), 1740, 1275, 4200, 255);
    lblVersion->setFont(bold);

    // The copyright notice, and the author's name as a link right after it.
    lblCopyr = MakeLabel("lblCopyr", QString::fromUtf8(addresses::kCopyright), 1740, 1560, 4200, 255);
    lblCopyr->adjustSize();
    lblAuthor = MakeLink("lblAuthor", 0, 1560, 4200, 255);
    lblAuthor->setText(QString::fromUtf8(addresses::kAuthor));
    lblAuthor->adjustSize();
    lblAuthor->move(lblCopyr->geometry().right() + 5, lblCopyr->y());

    lblFree = MakeLabel("lblFree", QString(), 1080, 2040, 4950, 255);
    lblWebsite = MakeLink("lblWebsite", 1080, 2340, 4950, 450);
    lblWebsite->setWordWrap(true); // the longer translations take two lines
    lblDonate1 = MakeLabel("lblDonate1", QString(), 1080, 2880, 4950, 660);
    lblDonate1->setWordWrap(true);
    lblDonate1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblDonate2 = MakeLink("lblDonate2", 1080, 3570, 3000, 255);

    lblMemo = MakeLabel("lblMemo", QStringLiteral("..."), 1080, 4335, 3600, 255);

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setGeometry(Pixels(4800), Pixels(4230), Pixels(1200), Pixels(390));
    cmdOK->setDefault(true); // Enter; Escape rejects the dialog, which closes it as OK does
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);

    tmrMemo = new QTimer(this);
    tmrMemo->setObjectName(QStringLiteral("tmrMemo"));
    tmrMemo->setInterval(1000);
    connect(tmrMemo, &QTimer::timeout, this, &frmAbout::Memo);

    Memo();
    tmrMemo->start();
}

QLabel* frmAbout::MakeLabel(const char* name, const QString& text, int left, int top, int width, int height)
{
    auto* label = new QLabel(text, this);
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(Pixels(left), Pixels(top), Pixels(width), Pixels(height));
    return label;
}

// Links are underlined, dark blue, under a hand pointer, and keep their colour under it.
QLabel* frmAbout::MakeLink(const char* name, int left, int top, int width, int height)
{
    QLabel* link = MakeLabel(name, QString(), left, top, width, height);
    QFont f = BoxFont();
    f.setUnderline(true);
    link->setFont(f);
    QPalette p = link->palette();
    p.setColor(QPalette::WindowText, QColor(0, 0, 192));
    link->setPalette(p);
    link->setCursor(Qt::PointingHandCursor);
    link->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    link->installEventFilter(this);
    return link;
}

void frmAbout::Memo()
{
    if (const auto bytes = mFreeMemory())
        lblMemo->setText(memory::MemoryLine(*bytes));
}

void frmAbout::ApplyTexts()
{
    // The number is kept on the controls, as on the other translated ones;
    // Qt draws the Unicode texts whatever it is.
    for (QWidget* w : std::initializer_list<QWidget*>{lblVersion, lblFree, lblWebsite, lblDonate1, lblDonate2, cmdOK})
        w->setProperty("fontCharset", int(modMain::gInterfaceCharset));

    const auto& t = modMain::gInterfaceText;
    setWindowTitle(t[20]);
    lblVersion->setText(t[88] + QStringLiteral(" %1.%2.%3")
                                    .arg(CUEWRIGHT_VERSION_MAJOR)
                                    .arg(CUEWRIGHT_VERSION_MINOR)
                                    .arg(CUEWRIGHT_VERSION_PATCH));
    lblFree->setText(t[89]);
    lblWebsite->setText(t[90]);
    lblDonate1->setText(t[91]);
    lblDonate2->setText(t[92]);
    lblDonate2->adjustSize(); // a click beside the words is no click on the link
    cmdOK->setText(t[66]);
}

void frmAbout::AuthorClicked()
{
    modDialog::Prompts().Message(
        this, QMessageBox::Information, QStringLiteral("Email Notice"),
        QStringLiteral("When contacting the author please do it in english or spanish only.\r\n\r\n"
                       "Al contactar al autor por favor hazlo en ingl\u00E9s o espa\u00F1ol \u00FAnicamente."),
        QMessageBox::Ok);
    help::OpenAddress(this, QStringLiteral("mailto:") + QLatin1String(addresses::kMail) + QStringLiteral("?subject=Cuewright:"));
}

void frmAbout::WebsiteClicked()
{
    help::OpenAddress(this, QString::fromLatin1(addresses::kWebsite));
}

void frmAbout::DonateClicked()
{
    QString text = modMain::gInterfaceText[93] + QStringLiteral("\r\n");
    for (const char* line : addresses::kPostalLines)
        text += QStringLiteral("\r\n") + QString::fromUtf8(line);
    modDialog::MsgBox(this, QMessageBox::NoIcon, text);
}

bool frmAbout::event(QEvent* event)
{
    // The texts follow the language on every activation; the first showing
    // applies them too, so the box never appears with its design texts.
    if (event->type() == QEvent::WindowActivate ||
        (event->type() == QEvent::Show && !event->spontaneous()))
        ApplyTexts();
    return QDialog::event(event);
}

bool frmAbout::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        auto* link = qobject_cast<QLabel*>(watched);
        if (link && link->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint())) {
            if (link == lblAuthor)
                AuthorClicked();
            else if (link == lblWebsite)
                WebsiteClicked();
            else if (link == lblDonate2)
                DonateClicked();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
