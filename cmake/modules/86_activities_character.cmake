# activities_character: the talking character (settle pose, played
# animations, fidgets, speech by speech animations, lip-sync mouths or the
# sound alone), the lip-sync data reader, the character actions, and their
# install function.
qv_library(activities_character
  SOURCES activities/character/LipSync.cpp activities/character/RCharacter.cpp
          activities/character/RCharacterSpeech.cpp activities/character/RCharacterMembers.cpp
          activities/character/CharacterActions.cpp activities/character/CharacterActivities.cpp
  DEPS game_actions game_shell engine_transition engine_stage engine_script engine_object platform_files platform_sound)
