# make run   builds what is needed and starts the editor on the demo document
# make test  builds and runs all tests
BUILD := build
JOBS := $(shell nproc)

.PHONY: all deps configure build run test bench clean

all: build

deps:
	@scripts/install-deps

$(BUILD)/CMakeCache.txt: CMakeLists.txt | deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

build: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

# The editor works on copies in $(BUILD)/run, so that its files (the saved
# document, the backup, the action file, the formula file written back)
# never land in the repository.
RUN_DIR := $(BUILD)/run

run: build
	mkdir -p $(RUN_DIR)
	cp data/demo.tex data/latex.frm $(RUN_DIR)/
	cd $(RUN_DIR) && ../editor demo.tex latex.frm

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

bench: build
	bench/run $(BUILD)

clean:
	rm -rf $(BUILD)
