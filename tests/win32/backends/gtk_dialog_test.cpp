// The GTK backend's MessageBoxA on a real display (run under xvfb-run): the buttons of each kind
// of question, their labels the same in any locale (here C, where GTK's stock ones read "Yes"
// and "No"), with their mnemonics, the icon the flags ask for, and the answer each gives.
#include <windows.h>  // first: GLib defines TRUE and FALSE only where nobody has

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <locale.h>

#include <string>

#include "backends/gtk/gtk_windows.h"

namespace {

// What the open question showed, read while gtk_dialog_run waits, and the answer it is given.
struct Seen {
  std::string labels;  // each button's label as given, '|' between, in the order shown
  GtkMessageType type = GTK_MESSAGE_OTHER;
  std::string icon;                 // the image's icon name, "-" for none shown
  int respond = GTK_RESPONSE_NONE;  // the button pressed; GTK_RESPONSE_NONE: Escape instead
  bool found = false;
};

gboolean inspect(gpointer data) {
  Seen *seen = static_cast<Seen *>(data);
  GList *windows = gtk_window_list_toplevels();
  GtkWidget *dialog = nullptr;
  for (GList *w = windows; w != nullptr; w = w->next)
    if (GTK_IS_MESSAGE_DIALOG(w->data) && gtk_widget_get_mapped(GTK_WIDGET(w->data)))
      dialog = GTK_WIDGET(w->data);
  g_list_free(windows);
  if (dialog == nullptr) return G_SOURCE_CONTINUE;
  seen->found = true;
  g_object_get(dialog, "message-type", &seen->type, nullptr);
  G_GNUC_BEGIN_IGNORE_DEPRECATIONS
  GtkWidget *image = gtk_message_dialog_get_image(GTK_MESSAGE_DIALOG(dialog));
  G_GNUC_END_IGNORE_DEPRECATIONS
  seen->icon = "-";
  if (image != nullptr && GTK_IS_IMAGE(image) && gtk_widget_get_visible(image) &&
      gtk_image_get_storage_type(GTK_IMAGE(image)) == GTK_IMAGE_ICON_NAME) {
    const char *name = nullptr;
    gtk_image_get_icon_name(GTK_IMAGE(image), &name, nullptr);
    if (name != nullptr) seen->icon = name;
  }
  GtkWidget *area = gtk_dialog_get_widget_for_response(GTK_DIALOG(dialog), GTK_RESPONSE_OK);
  if (area == nullptr)
    area = gtk_dialog_get_widget_for_response(GTK_DIALOG(dialog), GTK_RESPONSE_YES);
  GList *buttons = gtk_container_get_children(GTK_CONTAINER(gtk_widget_get_parent(area)));
  for (GList *b = buttons; b != nullptr; b = b->next) {
    if (!seen->labels.empty()) seen->labels += '|';
    seen->labels += gtk_button_get_label(GTK_BUTTON(b->data));
    if (!gtk_button_get_use_underline(GTK_BUTTON(b->data))) seen->labels += " (no mnemonic)";
  }
  g_list_free(buttons);
  if (seen->respond != GTK_RESPONSE_NONE) {
    gtk_dialog_response(GTK_DIALOG(dialog), seen->respond);
  } else {
    // Escape: the key is bound to the dialog's "close" signal.
    g_signal_emit_by_name(dialog, "close");
  }
  return G_SOURCE_REMOVE;
}

// The labels are UTF-8 here, spelled in escapes: はい, いいえ, キャンセル.
#define YES "\xE3\x81\xAF\xE3\x81\x84(_Y)"
#define NO "\xE3\x81\x84\xE3\x81\x84\xE3\x81\x88(_N)"
#define CANCEL "\xE3\x82\xAD\xE3\x83\xA3\xE3\x83\xB3\xE3\x82\xBB\xE3\x83\xAB(_C)"

TEST(GtkDialog, ButtonsReadAsOnAJapaneseSystemInAnyLocale) {
  struct Case {
    UINT type;
    int respond;
    const char *labels;
    GtkMessageType message;
    const char *icon;
    int answer;
  } cases[] = {
      {MB_YESNO | MB_ICONQUESTION, GTK_RESPONSE_YES, NO "|" YES, GTK_MESSAGE_QUESTION,
       "dialog-question", IDYES},
      {MB_YESNO | MB_ICONQUESTION, GTK_RESPONSE_NO, NO "|" YES, GTK_MESSAGE_QUESTION,
       "dialog-question", IDNO},
      {MB_YESNO | MB_ICONQUESTION, GTK_RESPONSE_NONE, NO "|" YES, GTK_MESSAGE_QUESTION,
       "dialog-question", IDNO},
      {MB_OKCANCEL | MB_ICONWARNING, GTK_RESPONSE_OK, CANCEL "|_OK", GTK_MESSAGE_WARNING,
       "dialog-warning", IDOK},
      {MB_OKCANCEL, GTK_RESPONSE_NONE, CANCEL "|_OK", GTK_MESSAGE_OTHER, "-", IDCANCEL},
      {MB_YESNOCANCEL | MB_ICONINFORMATION, GTK_RESPONSE_CANCEL, YES "|" NO "|" CANCEL,
       GTK_MESSAGE_INFO, "dialog-information", IDCANCEL},
      {MB_OK | MB_ICONERROR, GTK_RESPONSE_OK, "_OK", GTK_MESSAGE_ERROR, "dialog-error", IDOK},
  };
  for (const Case &c : cases) {
    Seen seen;
    seen.respond = c.respond;
    guint source = g_timeout_add(20, inspect, &seen);
    int answer = gtk_dialog_message_box(nullptr, "\x8A\x6D\x94\x46", "\x8A\x6D\x94\x46", c.type);
    if (!seen.found) g_source_remove(source);
    EXPECT_TRUE(seen.found) << c.type;
    EXPECT_EQ(seen.labels, c.labels) << c.type;
    EXPECT_EQ(seen.type, c.message) << c.type;
    EXPECT_EQ(seen.icon, c.icon) << c.type;
    EXPECT_EQ(answer, c.answer) << c.type << " " << c.respond;
  }
}

}  // namespace

int main(int argc, char **argv) {
  testing::InitGoogleTest(&argc, argv);
  setlocale(LC_ALL, "C");
  if (!gtk_init_check(&argc, &argv)) {
    fprintf(stderr, "gtk_dialog_test: no display\n");
    return 1;
  }
  return RUN_ALL_TESTS();
}
