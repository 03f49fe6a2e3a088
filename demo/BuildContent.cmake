# Generates the demo content from the sources in demo/ with the content tools. Run as a script:
#   cmake -DSOURCE=demo -DOUTPUT=dir -DTOOL=exe -DMSGFMT=msgfmt -DAPP_VER=.. -DFROM=.. -DTO=..
#         -DPLATFORM=Android [-DSIGN_KEY=private.pem] -P BuildContent.cmake
# OUTPUT/app is the demo app directory, OUTPUT/server what the content server serves. The server's
# address is only known at run time: texts say "@CONTENT_URL@" where it goes.
function(run)
  execute_process(COMMAND ${ARGV} COMMAND_ERROR_IS_FATAL ANY OUTPUT_QUIET)
endfunction()

# Writes SOURCE protected to DESTINATION (decrypt-only under the demo's script key, then signed
# when SIGN_KEY is given), as the game's scripts, schemas and cell scripts ship.
function(protect source destination)
  set(protected ${destination})
  if(SIGN_KEY)
    set(protected ${destination}.protected)
  endif()
  run(${TOOL} script protect ${source} -o ${protected} --settings ${settings})
  if(SIGN_KEY)
    run(${TOOL} script sign ${protected} --key ${SIGN_KEY} -o ${destination})
    file(REMOVE ${protected})
  endif()
endfunction()

set(work ${OUTPUT}.work)
file(REMOVE_RECURSE ${OUTPUT} ${work})
set(server ${OUTPUT}/server)
set(upgrade ${server}/Packs/Upgrade/${PLATFORM})
set(lang ${server}/Packs/Lang)

# Asset bundles. The common bundle ships with the app, with a manifest bundle naming it alone, so
# the tap effect has its template even without the update; the next version keeps it byte for byte
# and adds the login bundle, which depends on it, with a new manifest bundle saying so. The proto
# bundle carries the game's message schema, protected like the scripts, in both versions; the
# login bundle carries the lobby's cell scripts (demo/cells), protected the same way.
set(bundles ${work}/bundles)
set(settings ${SOURCE}/resources/build-settings.json)
file(MAKE_DIRECTORY ${bundles}/shipped ${bundles}/next)
file(COPY ${SOURCE}/bundles/login_res DESTINATION ${work})
file(GLOB cells RELATIVE ${SOURCE}/cells ${SOURCE}/cells/*.lua)
foreach(cell ${cells})
  protect(${SOURCE}/cells/${cell} ${work}/login_res/${cell}.bytes)
endforeach()
run(${TOOL} bundle pack ${SOURCE}/bundles/common_prefabs -o ${bundles}/common_prefabs.unity3d)
run(${TOOL} bundle pack ${work}/login_res -o ${bundles}/login_res.unity3d)
set(protos ${work}/proto/Assets/Proto)
file(MAKE_DIRECTORY ${protos})
file(GLOB schemas RELATIVE ${SOURCE}/proto ${SOURCE}/proto/*.proto)
foreach(schema ${schemas})
  protect(${SOURCE}/proto/${schema} ${protos}/${schema}.bytes)
endforeach()
run(${TOOL} bundle pack ${work}/proto -o ${bundles}/proto.unity3d)
run(${TOOL} bundle manifest -o ${bundles}/shipped/${PLATFORM}.unity3d common_prefabs.unity3d proto.unity3d)
run(${TOOL} bundle manifest -o ${bundles}/next/${PLATFORM}.unity3d login_res.unity3d=common_prefabs.unity3d
    proto.unity3d)
file(COPY ${bundles}/common_prefabs.unity3d ${bundles}/proto.unity3d DESTINATION ${bundles}/shipped)
file(COPY ${bundles}/common_prefabs.unity3d ${bundles}/login_res.unity3d ${bundles}/proto.unity3d
     DESTINATION ${bundles}/next)

# The game's scripts, one script bundle per version, each script in the decrypt-only form under
# the demo's script key: each says which resource version it belongs to, so the game shows which
# one runs. A script under scripts/a/b.lua is the module "a.b". With SIGN_KEY (a 1024-bit RSA
# private key in PEM, never kept in the repository) each script is then signed, for an app whose
# build settings require signed scripts.
function(script_bundle version destination)
  set(scripts ${work}/scripts-${version})
  set(plain ${work}/plain-${version})
  set(root ${scripts}/Assets/Scripts/LuaScripts)
  file(GLOB_RECURSE sources RELATIVE ${SOURCE}/scripts ${SOURCE}/scripts/*.lua)
  foreach(source ${sources})
    file(READ ${SOURCE}/scripts/${source} text)
    string(REPLACE "@RES_VERSION@" ${version} text "${text}")
    file(WRITE ${plain}/${source} "${text}")
    get_filename_component(folder ${root}/${source} DIRECTORY)
    file(MAKE_DIRECTORY ${folder})
    protect(${plain}/${source} ${root}/${source}.bytes)
  endforeach()
  run(${TOOL} bundle pack ${scripts} -o ${destination}/lua_scripts.unity3d)
endfunction()
script_bundle(${FROM} ${bundles}/shipped)
script_bundle(${TO} ${bundles}/next)

# The app as built: its configuration, its shipped files and the built-in manifest listing them.
file(COPY ${SOURCE}/app DESTINATION ${OUTPUT})
file(COPY ${bundles}/shipped/ DESTINATION ${OUTPUT}/app/shipped)
run(${TOOL} manifest ${OUTPUT}/app/shipped --app-ver ${APP_VER} --res-ver ${FROM} --lowest ${FROM}
    --sentient ${FROM} -o ${OUTPUT}/app/resources/version.json)

# The next resource version: its files with their manifest go into the pack; the remote manifest
# lists the same files and the pack, and asks the user before the update.
file(COPY ${SOURCE}/next/ ${bundles}/next/ DESTINATION ${work}/next)
run(${TOOL} manifest ${work}/next --app-ver ${APP_VER} --res-ver ${TO} --lowest ${FROM} --sentient ${TO}
    -o ${work}/next/version.json)
file(MAKE_DIRECTORY ${upgrade})
file(COPY_FILE ${work}/next/version.json ${upgrade}/version.json)
run(${TOOL} pack ${work}/next --from ${FROM} --to ${TO} -o ${upgrade} --manifest ${upgrade}/version.json)

# Language packs: the table, one catalogue per language, and the fallback catalogue (English).
file(COPY ${SOURCE}/lang/lang_list.json DESTINATION ${lang}/${PLATFORM})
file(READ ${SOURCE}/lang/lang_list.json list)
string(JSON languages GET "${list}" langs)
string(JSON count LENGTH "${languages}")
math(EXPR last "${count} - 1")
foreach(i RANGE ${last})
  string(JSON code MEMBER "${languages}" ${i})
  string(JSON mo GET "${languages}" ${code} mo)
  file(MAKE_DIRECTORY ${lang}/${PLATFORM}/${code})
  run(${MSGFMT} -o ${lang}/${PLATFORM}/${code}/${mo} ${SOURCE}/lang/${code}.po)
endforeach()
run(${MSGFMT} -o ${lang}/default.mo ${SOURCE}/lang/en.po)

# The remote configuration document, served at the configuration service's "/version", carrying
# the language table and the remote manifest for the platform.
string(TOLOWER ${PLATFORM} key)
file(READ ${SOURCE}/server/version.json document)
file(READ ${upgrade}/version.json manifest)
string(JSON document SET "${document}" langs ${key} "${languages}")
string(JSON document SET "${document}" version ${key} "${manifest}")
file(WRITE ${server}/version "${document}\n")

file(REMOVE_RECURSE ${work})
