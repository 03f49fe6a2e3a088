package android.app;

/** Desktop stand-in for the phone's activity: only an identity the host layer receives. */
public class Activity {
  private final String name;

  public Activity(String name) {
    this.name = name;
  }

  @Override
  public String toString() {
    return name;
  }
}
