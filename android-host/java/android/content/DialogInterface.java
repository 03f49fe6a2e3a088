package android.content;

/** Desktop stand-in for the phone's dialog interface and its click listener. */
public interface DialogInterface {
  int BUTTON_POSITIVE = -1;
  int BUTTON_NEGATIVE = -2;

  void dismiss();

  interface OnClickListener {
    void onClick(DialogInterface dialog, int which);
  }
}
