// MessageBoxA as a modal GtkMessageDialog. gtk_dialog_run turns GTK's loop while the question
// is up: our pump is not called, the program waits for the answer, and GTK still draws our
// windows from their surfaces when they are exposed. The buttons are labelled as on a Japanese
// system, whatever the locale: GTK's own would be translated by it, and the program's question
// is Japanese. Each keeps its mnemonic (Alt+Y, Alt+N, ...) and Escape still answers.
#include <windows.h>

#include "backends/gtk/gtk_text.h"
#include "backends/gtk/gtk_windows.h"

namespace {

const UINT mb_type_mask = 0x0000000FL, mb_icon_mask = 0x000000F0L;

GtkMessageType message_type(UINT type) {
  switch (type & mb_icon_mask) {
    case MB_ICONQUESTION:
      return GTK_MESSAGE_QUESTION;
    case MB_ICONERROR:
      return GTK_MESSAGE_ERROR;
    case MB_ICONWARNING:
      return GTK_MESSAGE_WARNING;
    case MB_ICONINFORMATION:
      return GTK_MESSAGE_INFO;
    default:
      return GTK_MESSAGE_OTHER;
  }
}

// The icon the flags ask for, from the icon theme: GTK 3 no longer shows one of its own.
const char *icon_name(GtkMessageType type) {
  switch (type) {
    case GTK_MESSAGE_QUESTION:
      return "dialog-question";
    case GTK_MESSAGE_ERROR:
      return "dialog-error";
    case GTK_MESSAGE_WARNING:
      return "dialog-warning";
    case GTK_MESSAGE_INFO:
      return "dialog-information";
    default:
      return nullptr;
  }
}

// A button of our own; each set is added in the order the stock buttons had.
void add_button(GtkWidget *dialog, const char *cp932_label, int response) {
  char *label = gtk_text_utf8(cp932_label);
  gtk_dialog_add_button(GTK_DIALOG(dialog), label, response);
  g_free(label);
}

}  // namespace

int gtk_dialog_message_box(HWND owner, const char *text, const char *caption, UINT type) {
  UINT buttons = type & mb_type_mask;
  int first = GTK_RESPONSE_OK;
  switch (buttons) {
    case MB_YESNO:
    case MB_YESNOCANCEL:
      first = GTK_RESPONSE_YES;
      break;
    case MB_OKCANCEL:
      break;
    default:
      buttons = MB_OK;
      break;
  }
  char *utf8_text = gtk_text_utf8(text);
  char *utf8_caption = gtk_text_utf8(caption != nullptr ? caption : "Error");
  GtkWidget *dialog =
      gtk_message_dialog_new(gtk_windows_toplevel(owner),
                             GtkDialogFlags(GTK_DIALOG_MODAL | GTK_DIALOG_DESTROY_WITH_PARENT),
                             message_type(type), GTK_BUTTONS_NONE, "%s", utf8_text);
  gtk_window_set_title(GTK_WINDOW(dialog), utf8_caption);
  if (const char *icon = icon_name(message_type(type))) {
    GtkWidget *image = gtk_image_new_from_icon_name(icon, GTK_ICON_SIZE_DIALOG);
    // The one way to put an image in a message dialog, deprecated though it is.
    // clang-format off
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    gtk_message_dialog_set_image(GTK_MESSAGE_DIALOG(dialog), image);
    G_GNUC_END_IGNORE_DEPRECATIONS
    // clang-format on
    gtk_widget_show(image);
    // Setting an image made the type "other": the question is a question still.
    g_object_set(dialog, "message-type", message_type(type), nullptr);
  }
  g_free(utf8_text);
  g_free(utf8_caption);
  switch (buttons) {
    case MB_YESNO:
      add_button(dialog, "いいえ(_N)", GTK_RESPONSE_NO);
      add_button(dialog, "はい(_Y)", GTK_RESPONSE_YES);
      break;
    case MB_OKCANCEL:
      add_button(dialog, "キャンセル(_C)", GTK_RESPONSE_CANCEL);
      add_button(dialog, "_OK", GTK_RESPONSE_OK);
      break;
    case MB_YESNOCANCEL:
      add_button(dialog, "はい(_Y)", GTK_RESPONSE_YES);
      add_button(dialog, "いいえ(_N)", GTK_RESPONSE_NO);
      add_button(dialog, "キャンセル(_C)", GTK_RESPONSE_CANCEL);
      break;
    default:
      add_button(dialog, "_OK", GTK_RESPONSE_OK);
      break;
  }
  // Return answers with the first button, as on Windows.
  gtk_dialog_set_default_response(GTK_DIALOG(dialog), first);
  int response = gtk_dialog_run(GTK_DIALOG(dialog));
  gtk_widget_destroy(dialog);

  switch (response) {
    case GTK_RESPONSE_YES:
      return IDYES;
    case GTK_RESPONSE_NO:
      return IDNO;
    case GTK_RESPONSE_OK:
      return IDOK;
    case GTK_RESPONSE_CANCEL:
      return IDCANCEL;
    default:
      // Escape, the close button, a destroyed owner: the answer that changes nothing.
      if (buttons == MB_YESNO) return IDNO;
      if (buttons == MB_OK) return IDOK;
      return IDCANCEL;
  }
}
