-- Static members, enumerations and full names.
expect_equal("table", type(engine))
expect_equal(engine.GameObject, GameObject)
expect_equal(0, engine.RuntimePlatform.Android)
expect_equal(engine.RuntimePlatform.Android, engine.Application.platform, "the tests' platform")
expect_equal(0, engine.Time.frameCount)
testing.Frame(0.5)
expect_equal(1, engine.Time.frameCount)
expect_equal(0.5, engine.Time.deltaTime)
engine.Time.timeScale = 2
expect_equal(2, engine.Time.timeScale)
expect_error("engine.Time.frameCount is read-only", function() engine.Time.frameCount = 3 end)
assert(engine.Time.nothing == nil)

engine.PlayerPrefs.SetString("_KEY_FIRST_LANGUAGE_", "English")
expect_equal("English", engine.PlayerPrefs.GetString("_KEY_FIRST_LANGUAGE_"))
expect_equal(7, engine.PlayerPrefs.GetInt("missing", 7))
assert(engine.PlayerPrefs.HasKey("_KEY_FIRST_LANGUAGE_"))
engine.PlayerPrefs.DeleteKey("_KEY_FIRST_LANGUAGE_")
assert(not engine.PlayerPrefs.HasKey("_KEY_FIRST_LANGUAGE_"))

engine.Application.OpenURL("https://example.com/store")
engine.Application.Quit()
expect_error("no scene \"Nowhere\"", function() engine.SceneManager.LoadScene("Nowhere") end)

local made = GameObject.new("Made")
expect_equal("Made", made.name)
expect_equal(made, GameObject.Find("Made"))
assert(GameObject.Find("Nobody") == nil)
