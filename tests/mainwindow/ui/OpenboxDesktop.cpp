/*
 * Runs Xvfb and openbox as child processes and asks the X server, over an XCB connection of its
 * own, what became of the windows. StartServer comes first: it leaves behind the connection, the
 * root window and the temporary folder that StartWindowManager works with. The queries are
 * synchronous round trips that read properties or walk the window tree. A failed start comes back
 * as an error text, a failed query as an empty or zero result. Shutting down runs the other way
 * round, since stopping openbox still asks the server.
 */
#include "OpenboxDesktop.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QThread>

#include <xcb/xcb.h>

#include <signal.h>
#include <sys/prctl.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstring>

namespace {

// How long the X server and the window manager may take to come up on a
// loaded machine; they are normally there within a second.
constexpr int kStartMs = 30000;

bool WriteText(const QString& path, const QByteArray& text)
{
    // Drops the last path section: for "/t/themes/thick/themerc" the folder "/t/themes/thick" is
    // made. If that fails, the open below fails too and reports it.
    QDir().mkpath(path.section(QLatin1Char('/'), 0, -2));
    QFile f(path);
    // QFile buffers what it is given, so the flush is what lets a full disk show in the result.
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(text) == text.size() && f.flush();
}

// The atom of a name the server knows (XCB_ATOM_NONE when it knows none:
// then no window has a property of that name).
xcb_atom_t KnownAtom(xcb_connection_t* c, const char* name)
{
    xcb_intern_atom_reply_t* atom =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t a = atom ? atom->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
    std::free(atom);
    return a;
}

// A property's bytes (empty when the window has none of that name and type).
QByteArray PropertyBytes(xcb_connection_t* c, std::uint32_t window, xcb_atom_t name, xcb_atom_t type)
{
    // Asking the server for the atom "none" would be a protocol error, so the answer is given
    // without a request.
    if (name == XCB_ATOM_NONE)
        return {};
    // The length counts 32-bit units: 1 << 16 of them are 262144 bytes, and a longer value is cut
    // there. A property of another type comes back with no bytes.
    xcb_get_property_reply_t* p =
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, name, type, 0, 1 << 16), nullptr);
    QByteArray bytes;
    // The bytes are copied, as the value lies inside the reply that is freed next.
    if (p)
        bytes = QByteArray(static_cast<const char*>(xcb_get_property_value(p)), xcb_get_property_value_length(p));
    std::free(p);
    return bytes;
}

// The window that the running window manager names on the root window, 0
// while none manages the screen.
std::uint32_t SupportingWmWindow(xcb_connection_t* c, std::uint32_t root)
{
    const QByteArray value = PropertyBytes(c, root, KnownAtom(c, "_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW);
    std::uint32_t w = 0;
    if (value.size() >= 4)
        std::memcpy(&w, value.constData(), 4);
    if (w == 0)
        return 0;
    // The property outlives a window manager that has ended: only a window
    // that still exists counts.
    xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(c, xcb_get_geometry(c, w), nullptr);
    std::free(g);
    return g ? w : 0;
}

// The server and the window manager end with the test program, also when it
// is killed or aborts: no display is left behind.
void EndWithParent(QProcess& p)
{
    // Runs in the child between fork and exec, and the setting survives the exec. It must be
    // installed before start(). Linux ties the signal to the thread that started the child, so
    // that thread has to live as long as the desktop is used.
    p.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
}

}  // namespace

OpenboxDesktop::OpenboxDesktop()
{
    EndWithParent(server_);
    EndWithParent(wm_);
}

// The order matters: StopWindowManager asks the server over conn_, so the connection closes after
// it and the server ends last. The temporary folder goes with the members, after openbox has
// ended.
OpenboxDesktop::~OpenboxDesktop()
{
    StopWindowManager();
    if (conn_)
        xcb_disconnect(conn_);
    if (server_.state() != QProcess::NotRunning) {
        server_.terminate();
        if (!server_.waitForFinished(5000)) {
            server_.kill();
            server_.waitForFinished(5000);
        }
    }
}

// With both programs absent the text reads "Xvfb and openbox not installed".
QString OpenboxDesktop::Missing()
{
    QStringList missing;
    for (const char* program : {"Xvfb", "openbox"})
        if (QStandardPaths::findExecutable(QLatin1String(program)).isEmpty())
            missing << QLatin1String(program);
    return missing.isEmpty() ? QString() : missing.join(QLatin1String(" and ")) + QLatin1String(" not installed");
}

QString OpenboxDesktop::StartServer(QSize screen)
{
    // -displayfd: the server takes the first free display number and writes
    // it to its standard output once it accepts clients.
    server_.setProgram(QStandardPaths::findExecutable(QStringLiteral("Xvfb")));
    server_.setArguments({QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                          QStringLiteral("0"), QStringLiteral("%1x%2x24").arg(screen.width()).arg(screen.height()),
                          QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    // Keeps the server's messages out of standard output, where the display number is read.
    server_.setProcessChannelMode(QProcess::SeparateChannels);
    server_.setStandardErrorFile(QProcess::nullDevice());
    server_.start();
    if (!server_.waitForStarted(kStartMs))
        return QStringLiteral("Xvfb did not start");
    QDeadlineTimer deadline(kStartMs);
    QByteArray out;
    // The newline marks the number as complete: without waiting for it, the "1" of "12" could be
    // taken for the display. The short waits let a server that dies or stays silent end the loop.
    while (!out.contains('\n') && !deadline.hasExpired() && server_.state() == QProcess::Running) {
        server_.waitForReadyRead(200);
        out += server_.readAllStandardOutput();
    }
    bool ok = false;
    const int number = out.trimmed().toInt(&ok);
    if (!ok)
        return QStringLiteral("Xvfb gave no display number");
    display_ = QStringLiteral(":%1").arg(number);
    qputenv("DISPLAY", display_.toLatin1());
    int screenNumber = 0;
    conn_ = xcb_connect(display_.toLatin1().constData(), &screenNumber);
    // xcb_connect returns an object even when it fails, so the error is asked of it. conn_ is set
    // in that case too, and the destructor releases it.
    if (xcb_connection_has_error(conn_))
        return QStringLiteral("no connection to the X server on %1").arg(display_);
    // The iterator stands on the first screen, the only one the arguments above ask for.
    root_ = xcb_setup_roots_iterator(xcb_get_setup(conn_)).data->root;
    home_ = std::make_unique<QTemporaryDir>();
    return {};
}

// Needs a successful StartServer. The theme's name must not be null; it becomes part of folder
// names and goes unescaped into the XML, so it has to suit both. A name used again overwrites its
// earlier files.
QString OpenboxDesktop::StartWindowManager(const Theme& theme)
{
    StopWindowManager();
    // A configuration folder of its own: no user setting of this machine
    // changes the frames the test sees.
    const QString configHome = home_->filePath(QStringLiteral("config-%1").arg(QLatin1String(theme.name)));
    const QString dataHome = home_->filePath(QStringLiteral("data"));
    QDir().mkpath(configHome);
    QStringList args{QStringLiteral("--sm-disable")};
    // With an empty name no file is written and the sizes in the theme are ignored; openbox then
    // looks for its configuration itself, with an empty folder as the user's.
    if (*theme.name) {
        const QByteArray themerc = QByteArray("border.width: ") + QByteArray::number(theme.borderPx) +
                                   "\npadding.width: " + QByteArray::number(theme.paddingPx) +
                                   "\npadding.height: " + QByteArray::number(theme.paddingPx) +
                                   "\nwindow.handle.width: " + QByteArray::number(theme.handlePx) +
                                   "\nwindow.client.padding.width: 0\nwindow.client.padding.height: 0\n";
        // openbox searches XDG_DATA_HOME for themes/NAME/openbox-3/themerc, so this path, the name
        // in rc.xml and the variable set below must agree.
        if (!WriteText(QStringLiteral("%1/themes/%2/openbox-3/themerc").arg(dataHome, QLatin1String(theme.name)),
                       themerc))
            return QStringLiteral("the openbox theme could not be written");
        QByteArray font;
        // Focused and unfocused captions get the same font, so a change of focus does not change
        // the size of the title's text.
        for (const char* place : {"ActiveWindow", "InactiveWindow"})
            font += QByteArray("<font place=\"") + place + "\"><name>sans</name><size>" +
                    QByteArray::number(theme.fontPt) + "</size><weight>bold</weight></font>";
        const QByteArray rc = QByteArray(
                                  "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                  "<openbox_config xmlns=\"http://openbox.org/3.4/rc\">"
                                  "<placement><policy>Smart</policy></placement><theme><name>") +
                              theme.name + "</name><titleLayout>NLIMC</titleLayout><keepBorder>yes</keepBorder>" +
                              font + "</theme><desktops><number>1</number></desktops></openbox_config>\n";
        const QString rcPath = configHome + QStringLiteral("/rc.xml");
        if (!WriteText(rcPath, rc))
            return QStringLiteral("the openbox configuration could not be written");
        // The file lies directly in configHome, not in the "openbox" folder below it where openbox
        // looks by itself, so it has to be named.
        args << QStringLiteral("--config-file") << rcPath;
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), display_);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome);
    env.insert(QStringLiteral("XDG_DATA_HOME"), dataHome);
    wm_.setProcessEnvironment(env);
    wm_.setProgram(QStandardPaths::findExecutable(QStringLiteral("openbox")));
    wm_.setArguments(args);
    wm_.setStandardOutputFile(QProcess::nullDevice());
    wm_.setStandardErrorFile(QProcess::nullDevice());
    wm_.start();
    if (!wm_.waitForStarted(kStartMs))
        return QStringLiteral("openbox did not start");
    // Managing once it names a check window of its own on the root window.
    QDeadlineTimer deadline(kStartMs);
    while (!deadline.hasExpired() && wm_.state() == QProcess::Running) {
        // StopWindowManager waited for the former check window to vanish, so that it is not taken
        // here for the new one's.
        if (SupportingWmWindow(conn_, root_) != 0)
            return {};
        QThread::msleep(50);
    }
    return QStringLiteral("openbox did not take the screen");
}

void OpenboxDesktop::StopWindowManager()
{
    if (wm_.state() == QProcess::NotRunning)
        return;
    // A process held by SIGSTOP does not act on SIGTERM until it goes on; without this a held
    // openbox would sit out the five seconds and be killed.
    ReleaseWindowManager();
    wm_.terminate();
    if (!wm_.waitForFinished(5000)) {
        wm_.kill();
        wm_.waitForFinished(5000);
    }
    // Gone once the server has dropped its windows.
    QDeadlineTimer deadline(5000);
    while (SupportingWmWindow(conn_, root_) != 0 && !deadline.hasExpired())
        QThread::msleep(20);
}

void OpenboxDesktop::HoldWindowManager()
{
    // processId() is 0 when nothing runs, and kill with 0 signals the caller's whole process
    // group, the test included. SIGSTOP cannot be caught or ignored.
    if (wm_.state() == QProcess::Running)
        ::kill(static_cast<pid_t>(wm_.processId()), SIGSTOP);
}

void OpenboxDesktop::ReleaseWindowManager()
{
    // SIGCONT does nothing to a process that is not held, so this may be called without a
    // HoldWindowManager before it.
    if (wm_.state() == QProcess::Running)
        ::kill(static_cast<pid_t>(wm_.processId()), SIGCONT);
}

QStringList OpenboxDesktop::ClientTitles() const
{
    QStringList titles;
    if (!conn_)
        return titles;
    const QByteArray list = PropertyBytes(conn_, root_, KnownAtom(conn_, "_NET_CLIENT_LIST"), XCB_ATOM_WINDOW);
    // Looked up once, outside the loop, since each lookup is a round trip to the server.
    const xcb_atom_t netName = KnownAtom(conn_, "_NET_WM_NAME");
    const xcb_atom_t utf8 = KnownAtom(conn_, "UTF8_STRING");
    // Window ids are packed four bytes each: 12 bytes give the offsets 0, 4 and 8. An incomplete
    // id at the end is left out.
    for (qsizetype at = 0; at + 4 <= list.size(); at += 4) {
        std::uint32_t window = 0;
        std::memcpy(&window, list.constData() + at, 4);
        QByteArray name = PropertyBytes(conn_, window, netName, utf8);
        // Clients that set only the older WM_NAME are read from there. A window with neither still
        // adds an empty title, so the titles stay in step with the client list.
        if (name.isEmpty())
            name = PropertyBytes(conn_, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING);
        titles << QString::fromUtf8(name);
    }
    return titles;
}

// Decodes the property as ClientTitles does and keeps its order, which the window manager hints
// define as bottom to top.
std::vector<std::uint32_t> OpenboxDesktop::StackingOrder() const
{
    std::vector<std::uint32_t> order;
    if (!conn_)
        return order;
    const QByteArray list = PropertyBytes(conn_, root_, KnownAtom(conn_, "_NET_CLIENT_LIST_STACKING"), XCB_ATOM_WINDOW);
    for (qsizetype at = 0; at + 4 <= list.size(); at += 4) {
        std::uint32_t window = 0;
        std::memcpy(&window, list.constData() + at, 4);
        order.push_back(window);
    }
    return order;
}

namespace {

struct ChildWindow {
    std::uint32_t id;
    QRect rect;  // in the parent
};

// The direct children that are viewable, bottom of the stack first. A child destroyed between the
// tree request and its own requests gives a null reply and is skipped.
std::vector<ChildWindow> Children(xcb_connection_t* c, std::uint32_t window)
{
    std::vector<ChildWindow> out;
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr);
    if (!tree)
        return out;
    const xcb_window_t* kids = xcb_query_tree_children(tree);
    for (int i = 0; i < xcb_query_tree_children_length(tree); ++i) {
        xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(c, xcb_get_geometry(c, kids[i]), nullptr);
        xcb_get_window_attributes_reply_t* a =
            xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, kids[i]), nullptr);
        if (g && a && a->map_state == XCB_MAP_STATE_VIEWABLE)
            out.push_back({kids[i], QRect(g->x, g->y, g->width, g->height)});
        std::free(g);
        std::free(a);
    }
    std::free(tree);
    return out;
}

}  // namespace

int OpenboxDesktop::TitleLabelWidth(std::uint32_t window) const
{
    const Placement p = Read(window);
    if (!p.framed || !conn_)
        return 0;
    // The frame is the child of the root that holds the client.
    std::uint32_t frame = 0;
    for (const ChildWindow& top : Children(conn_, root_))
        if (top.rect == p.frame)
            frame = top.id;
    if (!frame)
        return 0;
    // The title bar: the frame's part above the client, as wide as the
    // client or wider; the label is its widest part.
    const int clientTop = p.client.top() - p.frame.top();
    int widest = 0;
    for (const ChildWindow& bar : Children(conn_, frame)) {
        if (bar.rect.bottom() >= clientTop || bar.rect.width() < p.client.width())
            continue;
        for (const ChildWindow& part : Children(conn_, bar.id))
            widest = std::max(widest, part.rect.width());
    }
    return widest;
}

// Returns once the request is sent, without waiting for the window manager; a caller that needs
// the result has to poll for it.
void OpenboxDesktop::Activate(std::uint32_t window) const
{
    if (!conn_)
        return;
    xcb_client_message_event_t e{};
    e.response_type = XCB_CLIENT_MESSAGE;
    e.format = 32;
    e.window = window;
    e.type = KnownAtom(conn_, "_NET_ACTIVE_WINDOW");
    e.data.data32[0] = 2;  // from a pager: no focus-stealing rule applies
    e.data.data32[1] = XCB_CURRENT_TIME;
    // Sent to the root window with these two masks because the window manager listens there for
    // such requests.
    xcb_send_event(conn_, 0, root_, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&e));
    // XCB buffers requests; without the flush this one could stay in the program until a later
    // call sends it.
    xcb_flush(conn_);
}

// Needs the connection StartServer made. For a window the server does not know, both rectangles
// stay null and framed stays false.
OpenboxDesktop::Placement OpenboxDesktop::Read(std::uint32_t window) const
{
    Placement p;
    xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(conn_, xcb_get_geometry(conn_, window), nullptr);
    // A framed client's own geometry is relative to its parent inside the frame, so its origin is
    // translated to the root window.
    xcb_translate_coordinates_reply_t* t =
        xcb_translate_coordinates_reply(conn_, xcb_translate_coordinates(conn_, window, root_, 0, 0), nullptr);
    if (g && t)
        p.client = QRect(t->dst_x, t->dst_y, g->width, g->height);
    std::free(g);
    std::free(t);
    p.frame = p.client;
    // Up to the child of the root window that holds the client: the frame.
    std::uint32_t top = window;
    // For a client inside a frame, top moves from the client to the frame, whose parent is the
    // root, and the loop ends there. The limit of 16 levels bounds the climb.
    for (int depth = 0; depth < 16; ++depth) {
        xcb_query_tree_reply_t* tree = xcb_query_tree_reply(conn_, xcb_query_tree(conn_, top), nullptr);
        if (!tree)
            return p;
        const std::uint32_t parent = tree->parent;
        std::free(tree);
        if (parent == root_ || parent == XCB_WINDOW_NONE)
            break;
        top = parent;
    }
    // The window is itself a child of the root: nothing has framed it, and frame stays equal to
    // client.
    if (top == window)
        return p;
    xcb_get_geometry_reply_t* f = xcb_get_geometry_reply(conn_, xcb_get_geometry(conn_, top), nullptr);
    if (f) {
        p.framed = true;
        // X reports a size without the border: a width of 800 with a border of 1 takes 802 on the
        // screen.
        p.frame = QRect(f->x, f->y, f->width + 2 * f->border_width, f->height + 2 * f->border_width);
    }
    std::free(f);
    return p;
}
