# activities_character: the talking character (settle pose, played
# animations, fidgets, speech by speech animations, lip-sync mouths or the
# sound alone), the lip-sync data reader, the character actions, and their
# install function.
qv_library(activities_character
  SOURCES activities/character/LipSync.cpp activities/character/RCharacter.cpp
          activities/character/RCharacterSpeech.cpp activities/character/RCharacterMembers.cpp
          activities/character/CharacterActions.cpp activities/character/CharacterActivities.cpp
  DEPS game_actions game_shell engine_transition engine_stage engine_script engine_object platform_files platform_sound)

# The character on the headless stage over a resource file of its own:
# members, plays, fidgets, speech and lip-sync, the character actions.
qv_test(test_activities_character
  SOURCES tests/activities/character/character_fixture.cpp tests/activities/character/test_character.cpp
          tests/activities/character/test_speech.cpp tests/game/actions/action_fixture.cpp
          tests/engine/script/script_fixture.cpp
  DEPS activities_character engine_stock platform_input platform_font tools_rsc tools_aseq tools_wave tools_lips)

qv_fuzz(fuzz_lips SOURCES fuzz/fuzz_lips.cpp DEPS activities_character)
