# Lays out a mod folder holding the 18 game files the editor checks for, empty, so that the
# start-up can be tried before the example campaign exists. Run with -DMOD_DIR=...
foreach(_file
    data/world/maps/base/map_climates.tga
    data/world/maps/base/map_ground_types.tga
    data/world/maps/base/map_heights.tga
    data/world/maps/base/map_regions.tga
    data/world/maps/base/map_features.tga
    data/world/maps/base/descr_regions.txt
    data/world/maps/base/descr_sounds_music_types.txt
    data/world/maps/campaign/imperial_campaign/descr_strat.txt
    data/world/maps/campaign/imperial_campaign/descr_mercenaries.txt
    data/world/maps/campaign/imperial_campaign/descr_win_conditions.txt
    data/text/rebel_faction_descr.txt.strings.bin
    data/text/religions.txt.strings.bin
    data/text/imperial_campaign_regions_and_settlement_names.txt.strings.bin
    data/text/expanded.txt.strings.bin
    data/descr_sm_factions.txt
    data/descr_rebel_factions.txt
    data/descr_religions.txt
    data/export_descr_buildings.txt)
  get_filename_component(_dir ${MOD_DIR}/${_file} DIRECTORY)
  file(MAKE_DIRECTORY ${_dir})
  if(NOT EXISTS ${MOD_DIR}/${_file})
    file(TOUCH ${MOD_DIR}/${_file})
  endif()
endforeach()
